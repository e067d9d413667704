// temp_dir.cpp - the private temporary folder of a test process.
#include "support/temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

std::string folder;  // empty until first used

// Removes the folder at exit; a crashed process may leave it, a finished one never does.
void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// Makes the folder once, with a name no other process can have.
const std::string& Folder() {
    if (!folder.empty()) return folder;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pallorin-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a private temporary folder");
    folder = name.data();
    std::atexit(RemoveFolder);
    return folder;
}

}  // namespace

std::string PrivateTempPath(const std::string& name) { return Folder() + "/" + name; }

std::string WritePrivateFile(const std::string& name, const std::string& text) {
    const std::string path = PrivateTempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}
