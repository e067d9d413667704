# debian_source.sh - sourced by the scripts that compile a library from Debian's own source
# package: apt-get source through a source list written in a folder of the build, so that the
# machine's apt configuration is read, never changed. Before sourcing, set apt_dir (apt's
# lists and downloads), src (where the packages unpack) and who (named in messages).

debian_source_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$src"
apt_options=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=$apt_dir/parts"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")
# As root apt would hand the downloads to its own user, who cannot write into the build folder.
[ "$(id -u)" = 0 ] && apt_options+=(-o "APT::Sandbox::User=root")

# The source indexes of the machine's repositories, read once.
update_sources() {
    [ -f "$apt_dir/updated" ] && return
    python3 "$debian_source_here/source_list.py" >"$apt_dir/sources.list"
    # A repository without source packages only warns; a package missing below fails.
    apt-get "${apt_options[@]}" update -qq || echo "$who: some source indexes could not be read"
    touch "$apt_dir/updated"
}

# Unpacks a source package into src/; where the newest version cannot be downloaded (a
# security mirror that serves binaries only), the version of each listed suite is tried.
fetch() {
    local package=$1 suite
    ls -d "$src/$package"-*/ >/dev/null 2>&1 && return
    update_sources
    (cd "$src" && apt-get "${apt_options[@]}" source -qq "$package" >/dev/null 2>&1) && return
    for suite in $(awk '{ print $(NF - 1) }' "$apt_dir/sources.list" | sort -u); do
        (cd "$src" && apt-get "${apt_options[@]}" source -qq "$package/$suite" >/dev/null 2>&1) && return
    done
    echo "$who: cannot fetch the source package $package" >&2
    exit 1
}

# The one folder a source package unpacked into.
source_dir() { ls -d "$src/$1"-*/ | head -1; }
