// temp_dir.h - one private folder per test process under the system's temporary folder,
// removed with everything in it when the process ends, so no test leaves a file behind.
#pragma once

#include <string>

// The path of a file called name in this process's private folder (made at first use).
std::string PrivateTempPath(const std::string& name);

// Writes the text to a file called name in the private folder and returns its path.
std::string WritePrivateFile(const std::string& name, const std::string& text);
