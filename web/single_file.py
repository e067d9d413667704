#!/usr/bin/env python3
"""Writes the single-file page: index.html with page.js, the program's wasm (gzipped, in
base64), its loader single_file.js and pallorin.js inside it, so that the page works opened
straight from the disk.
Usage: single_file.py INDEX_HTML PAGE_JS LOADER_JS PALLORIN_JS PALLORIN_WASM OUTPUT"""
import base64
import gzip
import sys


def inline(script):
    """A script element holding the text; '</' may not end the element early."""
    return "<script>\n" + script.replace("</", "<\\/") + "\n</script>"


def main():
    index, page, loader, program, wasm, output = sys.argv[1:]
    read = lambda path: open(path, encoding="utf-8").read()
    data = base64.b64encode(gzip.compress(open(wasm, "rb").read(), 9, mtime=0)).decode("ascii")
    html = read(index)
    early = html[html.index("<!-- The program's code is fetched") : html.index("</script>\n") + 10]
    if "pallorin.wasm" in html.replace(early, ""):
        sys.exit(f"{index} names pallorin.wasm outside the block that fetches it")
    parts = {
        early: "",
        '<script src="page.js"></script>': inline(read(page))
        + '\n<script type="application/octet-stream" id="wasm">' + data + "</script>\n"
        + inline(read(loader)),
        '<script src="pallorin.js"></script>': inline(read(program)),
    }
    for tag, replacement in parts.items():
        if tag not in html:
            sys.exit(f"{index} has no {tag}")
        html = html.replace(tag, replacement)
    with open(output, "w", encoding="utf-8") as out:
        out.write(html)


if __name__ == "__main__":
    main()
