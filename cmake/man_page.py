#!/usr/bin/env python3
"""Makes the manual page ordwell(1) from the usage text the program prints.

    python3 cmake/man_page.py <ordwell binary> <output file>

The build runs it on the freshly built program, so the page says what
`ordwell --help` says and cannot drift from it. The usage text is read by
its shape: the first paragraph is the synopsis, the second the description;
a paragraph whose first line ends with ":" introduces a list of entries
("  <flag>  <text>", longer texts continued on lines indented further), the
first such list being the OPTIONS section and later ones keeping their
heading line; any other paragraph stays a paragraph. Only the name line and the sections on
exit status and environment are written here.
"""

import re
import subprocess
import sys

NAME = "architectural linter for Rust, TypeScript/JavaScript, Go and Python workspaces"

EXIT_STATUS = [
    ("0", "no finding remains (or \\fB\\-\\-update\\-allow\\fR wrote the allow list)"),
    ("1", "findings remain"),
    ("2", "any error: a bad command line, an unreadable workspace or allow list"),
]

ENVIRONMENT = [
    ("NO_COLOR", "when set and not empty, the text report has no colour"),
    (
        "CARGO_TERM_COLOR",
        "\\fBalways\\fR or \\fBnever\\fR forces colour on or off; otherwise colour is on"
        " only when standard output is a terminal",
    ),
    ("RUSTFLAGS, CARGO_ENCODED_RUSTFLAGS", "choose the Rust configuration, as for a Rust build"),
]

ENTRY = re.compile(r"^  (\S.*?)\s{2,}(\S.*)$")
CONTINUATION = re.compile(r"^\s{4,}(\S.*)$")


def escape(text):
    """Roff text: backslashes and hyphens escaped, `code` in bold, <name> in italics."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    text = re.sub(r"`([^`]*)`", r"\\fB\1\\fR", text)
    return re.sub(r"<([^<>\s]+)>", r"\\fI\1\\fR", text)


def line(text):
    """A text line that roff cannot take for a request."""
    return "\\&" + text if text[:1] in (".", "'") else text


def paragraphs(usage):
    blocks, block = [], []
    for raw in usage.split("\n"):
        if raw.strip():
            block.append(raw.rstrip())
        elif block:
            blocks.append(block)
            block = []
    if block:
        blocks.append(block)
    return blocks


def entries(lines):
    """(flag text, description) pairs of an indented list."""
    out = []
    for raw in lines:
        entry = ENTRY.match(raw)
        continuation = CONTINUATION.match(raw)
        if entry:
            out.append([entry.group(1), entry.group(2)])
        elif continuation and out:
            out[-1][1] += " " + continuation.group(1)
        else:
            raise SystemExit(f"man_page.py: cannot read the usage line {raw!r}")
    return out


def page(usage, version):
    blocks = paragraphs(usage)
    synopsis, description, rest = blocks[0], blocks[1], blocks[2:]
    if not synopsis[0].startswith("usage: "):
        raise SystemExit("man_page.py: the usage text does not start with 'usage: '")
    out = [
        '.TH ORDWELL 1 "" "%s" "User Commands"' % escape(version),
        ".nh",
        ".ad l",
        ".SH NAME",
        "ordwell \\- " + escape(NAME),
        ".SH SYNOPSIS",
        ".nf",
    ]
    # The program name in bold; continuation lines hang after it, and a
    # line "   or: ordwell ..." starts another form of the command.
    for number, raw in enumerate(synopsis):
        rest_of_line = escape(raw[len("usage: ") :])
        if number == 0 or raw.startswith("   or: "):
            out.append(re.sub(r"^ordwell\b", r"\\fBordwell\\fR", rest_of_line))
        else:
            out.append("        " + rest_of_line)
    out += [".fi", ".SH DESCRIPTION"]
    out += [line(escape(raw)) for raw in description]
    for number, block in enumerate(rest):
        if block[0].endswith(":") and not block[0].startswith(" "):
            heading = block[0][:-1]
            if number == 0:
                out.append(".SH " + escape(heading.upper()))
            else:
                out += [".PP", line(escape(block[0]))]
            for flags, text in entries(block[1:]):
                out += [".TP", line(escape(flags)), line(escape(text))]
        else:
            out.append(".PP")
            out += [line(escape(raw)) for raw in block]
    out.append(".SH EXIT STATUS")
    for status, text in EXIT_STATUS:
        out += [".TP", status, text]
    out.append(".SH ENVIRONMENT")
    for name, text in ENVIRONMENT:
        out += [".TP", "\\fB" + escape(name) + "\\fR", text]
    return "".join(text + "\n" for text in out)


def main():
    program, output = sys.argv[1:3]
    usage = subprocess.run([program, "--help"], check=True, capture_output=True, text=True).stdout
    version = subprocess.run([program, "--version"], check=True, capture_output=True, text=True)
    text = page(usage, version.stdout.strip())
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
