#!/usr/bin/env python3
"""Prints the machine's enabled binary package repositories as source repositories, one
'deb-src' line each, read from apt's one-line lists and deb822 .sources files."""
import glob
import sys

APT = "/etc/apt"


def one_line_entries(path):
    """(options, uri, suite, components) of each 'deb' line of a one-line list."""
    for line in open(path, encoding="utf-8", errors="replace"):
        words = line.split("#", 1)[0].split()
        if not words or words[0] != "deb":
            continue
        words = words[1:]
        options = ""
        if words and words[0].startswith("["):
            while words and not words[0].endswith("]"):
                options += words.pop(0) + " "
            options += words.pop(0) if words else ""
        if len(words) >= 2:
            yield options.strip(), words[0], words[1], " ".join(words[2:])


def deb822_entries(path):
    """The same for each enabled stanza of type deb in a .sources file, one per URI and suite."""
    stanzas, fields, key = [], {}, None
    for line in open(path, encoding="utf-8", errors="replace").read().splitlines() + [""]:
        if line.startswith("#"):
            continue
        if not line.strip():
            if fields:
                stanzas.append(fields)
            fields, key = {}, None
        elif line[0] in " \t" and key:
            fields[key] += " " + line.strip()
        elif ":" in line:
            key, value = line.split(":", 1)
            key = key.strip().lower()
            fields[key] = value.strip()
    for s in stanzas:
        if "deb" not in s.get("types", "").split() or s.get("enabled", "yes").lower() == "no":
            continue
        signed = s.get("signed-by", "")
        options = f"[signed-by={signed}]" if signed and not signed.startswith("-") else ""
        for uri in s.get("uris", "").split():
            for suite in s.get("suites", "").split():
                yield options, uri, suite, s.get("components", "")


def main():
    lists = [f"{APT}/sources.list"] + sorted(glob.glob(f"{APT}/sources.list.d/*.list"))
    entries = []
    for path in lists:
        try:
            entries += list(one_line_entries(path))
        except FileNotFoundError:
            pass
    for path in sorted(glob.glob(f"{APT}/sources.list.d/*.sources")):
        entries += list(deb822_entries(path))
    if not entries:
        sys.exit("no enabled Debian repository found in " + APT)
    for options, uri, suite, components in entries:
        print(" ".join(w for w in ("deb-src", options, uri, suite, components) if w))


if __name__ == "__main__":
    main()
