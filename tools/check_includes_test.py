#!/usr/bin/env python3
"""Tests for check_includes.py on small src/ trees built on disk.

    python3 -m unittest discover -s tools -p check_includes_test.py
"""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_includes  # noqa: E402

# A tree that keeps every rule: each stage includes what it may, plus the
# includes the checker must leave alone.
CLEAN_TREE = {
    "main.cpp": '#include "cli/run.h"\n#include <cstdlib>\n',
    "cli/run.h": '#include "report/text.h"\n#include "allow/baseline.h"\n',
    "cli/run.cc": (
        '#include "cli/run.h"\n#include "resolve/resolver.h"\n#include "read/frontends.h"\n'
        '#include "graph/graph.h"\n#include "version.h"\n'
    ),
    "util/files.h": "#include <string>\n",
    "util/files.cc": '#include "util/files.h"\n#include "files.h"\n',
    "model/model.h": '#include "util/files.h"\n',
    "configuration/configuration.h": '#include "util/files.h"\n',
    "treesitter/grammar.h": '#include "util/files.h"\n#include "tree_sitter/api.h"\n',
    "read/pipeline.h": '#include "read/frontend.h"\n#include "treesitter/grammar.h"\n',
    "read/frontend.h": '#include "model/model.h"\n#include "configuration/configuration.h"\n',
    "read/frontends.h": '#include "read/frontend.h"\n',
    "read/pipeline.cc": (
        '#include "read/frontends.h"\n#include "read/lang/rust/frontend.h"\n'
        '#include "read/lang/go/frontend.h"\n'
    ),
    "read/lang/path_glob.h": '#include "read/frontend.h"\n',
    "read/lang/rust/frontend.h": (
        '#include "read/frontend.h"\n#include "read/lang/path_glob.h"\n'
        '#include "read/lang/rust/cfg.h"\n#include "treesitter/rust_query.h"\n'
    ),
    "read/lang/rust/cfg.h": '#include "util/files.h"\n',
    "read/lang/rust/cfg_test.cc": '#include "read/lang/rust/cfg.h"\n#include "support/temp_dir.h"\n',
    "read/lang/go/frontend.h": '#include "read/frontend.h"\n#include "../path_glob.h"\n',
    "resolve/resolver.h": '#include "read/frontend.h"\n#include "model/model.h"\n',
    "graph/graph.h": '#include "model/model.h"\n',
    "lint/diagnostic.h": '#include "graph/graph.h"\n',
    "report/text.h": '#include "lint/diagnostic.h"\n',
    "allow/baseline.h": '#include "lint/diagnostic.h"\n',
}


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


class CheckIncludesTest(unittest.TestCase):
    def setUp(self):
        temp = tempfile.TemporaryDirectory()
        self.addCleanup(temp.cleanup)
        self.src = os.path.join(temp.name, "src")

    def check(self, extra_files):
        write_tree(self.src, {**CLEAN_TREE, **extra_files})
        return check_includes.check_tree(self.src)

    def test_clean_tree_passes(self):
        self.assertEqual(self.check({}), [])

    def test_each_broken_rule_is_reported_at_its_line(self):
        V = check_includes.Violation
        cases = [
            (
                "back include from the model",
                {"model/tree.h": '#include <vector>\n#include "util/files.h"\n#include "read/frontend.h"\n'},
                [V("model/tree.h", 3, 'model must not include "read/frontend.h" (read)')],
            ),
            (
                "util includes no stage",
                {"util/utf8.h": '#include "model/model.h"\n'},
                [V("util/utf8.h", 1, 'util must not include "model/model.h" (model)')],
            ),
            (
                "a report reads only diagnostics",
                {"report/json.cc": '#include "lint/diagnostic.h"\n#include "graph/graph.h"\n'},
                [V("report/json.cc", 2, 'report must not include "graph/graph.h" (graph)')],
            ),
            (
                "the entry point only reaches the command line",
                {"main.cpp": '#include "cli/run.h"\n#include "util/files.h"\n'},
                [V("main.cpp", 2, 'main.cpp must not include "util/files.h" (util)')],
            ),
            (
                "reading side reaching into a frontend outside read/pipeline.cc",
                {"read/summary.cc": '#include "read/summary.h"\n#include "read/lang/rust/cfg.h"\n'},
                [V("read/summary.cc", 2, 'read must not include "read/lang/rust/cfg.h" (read/lang/rust)')],
            ),
            (
                "resolver reaching into a frontend",
                {"resolve/names.cc": '#include "read/lang/path_glob.h"\n'},
                [V("resolve/names.cc", 1, 'resolve must not include "read/lang/path_glob.h" (read/lang)')],
            ),
            (
                "one language including another",
                {"read/lang/go/imports.cc": '#include "read/lang/go/frontend.h"\n#include "read/lang/rust/cfg.h"\n'},
                [
                    V(
                        "read/lang/go/imports.cc",
                        2,
                        'read/lang/go must not include "read/lang/rust/cfg.h" (read/lang/rust)',
                    )
                ],
            ),
            (
                "a frontend including the pipeline",
                {"read/lang/rust/extract.cc": '#include "read/pipeline.h"\n'},
                [V("read/lang/rust/extract.cc", 1, 'read/lang/rust must not include "read/pipeline.h" (read pipeline)')],
            ),
            (
                "a shared frontend helper including the pipeline",
                {"read/lang/path_glob.cc": '#include "read/lang/path_glob.h"\n#include "read/pipeline.h"\n'},
                [V("read/lang/path_glob.cc", 2, 'read/lang must not include "read/pipeline.h" (read pipeline)')],
            ),
            (
                "a relative include is resolved like the compiler does",
                {"graph/circles.cc": '#include "../read/frontend.h"\n'},
                [V("graph/circles.cc", 1, 'graph must not include "../read/frontend.h" (read)')],
            ),
            (
                "test helpers outside a test",
                {"cli/options.cc": '#include "support/temp_dir.h"\n'},
                [V("cli/options.cc", 1, 'cli must not include "support/temp_dir.h" (test support)')],
            ),
            (
                "a test follows its folder's rules",
                {"model/tree_test.cc": '#include "support/temp_dir.h"\n#include "lint/diagnostic.h"\n'},
                [V("model/tree_test.cc", 2, 'model must not include "lint/diagnostic.h" (lint)')],
            ),
            (
                "generated, third-party and <...> includes are left alone",
                {"util/toml.h": '#include "treesitter/rust_query.h"\n#include "toml++/toml.h"\n#include <read/frontend.h>\n'},
                [],
            ),
            (
                "a folder missing from the table",
                {"format/paint.cc": '#include "util/files.h"\n', "version.h": ""},
                [V("format/paint.cc", 0, "is in no known stage"), V("version.h", 0, "is in no known stage")],
            ),
        ]
        for name, files, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as temp:
                self.src = os.path.join(temp, "src")
                self.assertEqual(self.check(files), expected)

    def test_stage_is_the_longest_matching_folder(self):
        cases = [
            ("util/files.h", "util"),
            ("read/pipeline.h", "read"),
            ("read/lang/path_glob.h", "read/lang"),
            ("read/lang/rust/extract/body.cc", "read/lang"),
            ("reader/x.h", None),
            ("main.cpp", "main.cpp"),
            ("main.cc", None),
        ]
        for path, stage in cases:
            with self.subTest(path):
                self.assertEqual(check_includes.stage_of(path), stage)

    def test_main_prints_one_line_per_violation_and_exits_1(self):
        write_tree(self.src, {**CLEAN_TREE, "model/tree.h": '#include "graph/graph.h"\n'})
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = check_includes.main(["check_includes.py", self.src])
        self.assertEqual(status, 1)
        self.assertEqual(
            out.getvalue(),
            os.path.join(self.src, "model/tree.h") + ':1: model must not include "graph/graph.h" (graph)\n',
        )

    def test_main_is_silent_on_a_clean_tree(self):
        write_tree(self.src, CLEAN_TREE)
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = check_includes.main(["check_includes.py", self.src])
        self.assertEqual((status, out.getvalue()), (0, ""))


if __name__ == "__main__":
    unittest.main()
