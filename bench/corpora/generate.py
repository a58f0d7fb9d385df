#!/usr/bin/env python3
"""Writes a synthetic workspace of about N source files for one language.

    generate.py --lang rust|typescript|go|python --files N OUT_DIR

Rust: a Cargo workspace of crates with 100 modules each; TypeScript: an npm
workspace of packages; Go: one module of package directories; Python: one
package of subpackages. Modules use each other's types, functions and fields,
in groups of ten that close into a cycle, and each package uses the one
before it, so every lint has work to do. The output is deterministic.
"""
import argparse
import os
import shutil

PER_PACKAGE = 100
GROUP = 10


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def partner(i, count):
    """The module that module i uses: the next one in its group of ten,
    wrapping to the group's first, so each group is one cycle."""
    start = i - i % GROUP
    end = min(start + GROUP, count)
    return start + (i - start + 1) % (end - start)


def rust(out, files):
    crates = max(1, files // PER_PACKAGE)
    write(f"{out}/Cargo.toml", '[workspace]\nmembers = ["crates/*"]\nresolver = "2"\n')
    for c in range(crates):
        count = PER_PACKAGE - 1
        deps = f'\n[dependencies]\ncrate{c - 1} = {{ path = "../crate{c - 1}" }}\n' if c else ""
        write(f"{out}/crates/crate{c}/Cargo.toml",
              f'[package]\nname = "crate{c}"\nversion = "0.1.0"\nedition = "2021"\n{deps}')
        write(f"{out}/crates/crate{c}/src/lib.rs",
              "".join(f"pub mod m{i};\n" for i in range(count)))
        for i in range(count):
            j = partner(i, count)
            k = (i + 37) % count
            prev = f"use crate{c - 1}::m{i}::Thing{i} as Earlier;\n" if c else ""
            earlier = ("\npub fn from_earlier(e: &Earlier) -> u64 {\n    e.id + e.count as u64\n}\n"
                       if c else "")
            write(f"{out}/crates/crate{c}/src/m{i}.rs", f"""use crate::m{j}::{{helper{j}, Thing{j}}};
use crate::m{k}::Thing{k};
{prev}use std::collections::HashMap;

/// A thing of module {i}.
#[derive(Debug, Clone, Default)]
pub struct Thing{i} {{
    pub id: u64,
    pub name: String,
    pub count: usize,
    tags: Vec<String>,
    index: HashMap<String, usize>,
}}

impl Thing{i} {{
    pub fn new(id: u64, name: &str) -> Self {{
        Thing{i} {{ id, name: name.to_string(), count: 0, tags: Vec::new(), index: HashMap::new() }}
    }}

    pub fn id(&self) -> u64 {{
        self.id
    }}

    pub fn tags(&self) -> &[String] {{
        &self.tags
    }}

    pub fn bump(&mut self) {{
        self.count += 1;
    }}

    pub fn tag(&mut self, tag: &str) {{
        let at = self.tags.len();
        self.tags.push(tag.to_string());
        self.index.insert(tag.to_string(), at);
    }}

    pub fn describe(&self, other: &Thing{j}) -> String {{
        let total = helper{j}(self.count) + other.count;
        if total > 10 {{
            format!("{{}} and {{}}: {{}}", self.name, other.name, total)
        }} else {{
            self.name.clone()
        }}
    }}

    pub fn merge(&mut self, far: &Thing{k}) {{
        self.count += far.count;
        for tag in far.tags() {{
            self.tag(tag);
        }}
    }}
}}

pub fn helper{i}(n: usize) -> usize {{
    match n % 3 {{
        0 => n / 3,
        1 => n * 2 + {i},
        _ => n,
    }}
}}

pub fn total(things: &[Thing{i}]) -> usize {{
    things.iter().map(|t| t.count).sum()
}}
{earlier}
#[cfg(test)]
mod tests {{
    use super::*;

    #[test]
    fn bumps() {{
        let mut t = Thing{i}::new(1, "a");
        t.bump();
        assert_eq!(t.count, 1);
    }}
}}
""")


def typescript(out, files):
    packages = max(1, files // PER_PACKAGE)
    write(f"{out}/package.json", '{\n  "name": "corpus",\n  "private": true,\n  "workspaces": ["packages/*"]\n}\n')
    for p in range(packages):
        deps = f',\n  "dependencies": {{ "@corpus/p{p - 1}": "*" }}' if p else ""
        write(f"{out}/packages/p{p}/package.json",
              f'{{\n  "name": "@corpus/p{p}",\n  "version": "1.0.0",\n  "main": "src/index.ts"{deps}\n}}\n')
        count = PER_PACKAGE - 1
        write(f"{out}/packages/p{p}/src/index.ts",
              "".join(f'export * from "./m{i}";\n' for i in range(0, count, GROUP)))
        for i in range(count):
            j = partner(i, count)
            k = (i + 37) % count
            prev = f'import {{ Thing{i} as Earlier }} from "@corpus/p{p - 1}/src/m{i}";\n' if p else ""
            earlier = (f"\nexport function fromEarlier(e: Earlier): number {{\n  return e.id + e.count;\n}}\n"
                       if p else "")
            write(f"{out}/packages/p{p}/src/m{i}.ts", f"""import {{ helper{j}, Thing{j} }} from "./m{j}";
import {{ Thing{k} }} from "./m{k}";
{prev}
export class Thing{i} {{
  id: number;
  name: string;
  count = 0;
  private tags: string[] = [];

  constructor(id: number, name: string) {{
    this.id = id;
    this.name = name;
  }}

  getTags(): string[] {{
    return this.tags;
  }}

  bump(): void {{
    this.count += 1;
  }}

  describe(other: Thing{j}): string {{
    const total = helper{j}(this.count) + other.count;
    if (total > 10) {{
      return `${{this.name}} and ${{other.name}}: ${{total}}`;
    }}
    return this.name;
  }}

  merge(far: Thing{k}): void {{
    this.count += far.count;
    for (const tag of far.getTags()) {{
      this.tags.push(tag);
    }}
  }}
}}

export function helper{i}(n: number): number {{
  switch (n % 3) {{
    case 0:
      return n / 3;
    case 1:
      return n * 2 + {i};
    default:
      return n;
  }}
}}
{earlier}""")


def go(out, files):
    dirs = max(1, files // GROUP)
    write(f"{out}/go.mod", "module example.com/corpus\n\ngo 1.21\n")
    for d in range(dirs):
        for f in range(GROUP):
            other = f"\t\"example.com/corpus/pkg{d - 1}\"\n" if d else ""
            use = f"\nfunc FromEarlier{f}(e *pkg{d - 1}.Thing{f}) int {{\n\treturn e.ID + e.Count\n}}\n" if d else ""
            write(f"{out}/pkg{d}/thing{f}.go", f"""package pkg{d}

import (
\t"fmt"
{other})

// Thing{f} is a thing of file {f}.
type Thing{f} struct {{
\tID    int
\tName  string
\tCount int
\ttags  []string
}}

func NewThing{f}(id int, name string) *Thing{f} {{
\treturn &Thing{f}{{ID: id, Name: name}}
}}

func (t *Thing{f}) Bump() {{
\tt.Count++
}}

func (t *Thing{f}) Tags() []string {{
\treturn t.tags
}}

func (t *Thing{f}) Describe(o *Thing{(f + 1) % GROUP}) string {{
\ttotal := Helper{(f + 1) % GROUP}(t.Count) + o.Count
\tif total > 10 {{
\t\treturn fmt.Sprintf("%s and %s: %d", t.Name, o.Name, total)
\t}}
\treturn t.Name
}}

func Helper{f}(n int) int {{
\tswitch n % 3 {{
\tcase 0:
\t\treturn n / 3
\tcase 1:
\t\treturn n*2 + {f}
\tdefault:
\t\treturn n
\t}}
}}
{use}""")


def python(out, files):
    subs = max(1, files // GROUP)
    write(f"{out}/pyproject.toml", '[project]\nname = "corpus"\nversion = "0.1.0"\n')
    write(f"{out}/corpus/__init__.py", "")
    for s in range(subs):
        write(f"{out}/corpus/sub{s}/__init__.py", "")
        for m in range(GROUP - 1):
            n = (m + 1) % (GROUP - 1)
            prev = f"from corpus.sub{s - 1}.m{m} import Thing{m} as Earlier\n" if s else ""
            earlier = (f"\n\ndef from_earlier(e: Earlier) -> int:\n    return e.ident + e.count\n" if s else "")
            write(f"{out}/corpus/sub{s}/m{m}.py", f"""from corpus.sub{s}.m{n} import Thing{n}, helper{n}
{prev}

class Thing{m}:
    def __init__(self, ident: int, name: str) -> None:
        self.ident = ident
        self.name = name
        self.count = 0
        self._tags: list[str] = []

    def tags(self) -> list[str]:
        return self._tags

    def bump(self) -> None:
        self.count += 1

    def describe(self, other: Thing{n}) -> str:
        total = helper{n}(self.count) + other.count
        if total > 10:
            return f"{{self.name}} and {{other.name}}: {{total}}"
        return self.name


def helper{m}(n: int) -> int:
    if n % 3 == 0:
        return n // 3
    if n % 3 == 1:
        return n * 2 + {m}
    return n
{earlier}""")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lang", required=True, choices=["rust", "typescript", "go", "python"])
    parser.add_argument("--files", type=int, required=True)
    parser.add_argument("out")
    options = parser.parse_args()
    if os.path.exists(options.out):
        shutil.rmtree(options.out)
    {"rust": rust, "typescript": typescript, "go": go, "python": python}[options.lang](
        options.out, options.files)


if __name__ == "__main__":
    main()
