"""The layer check reports every marked fault of its fixtures and nothing
else, so a checker that passes everything (or nothing) fails here first."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures")
sys.path.insert(0, HERE)

import check_layers  # noqa: E402


def run(folders, allow_text=None, root=FIXTURES):
    """(exit status, printed lines) of the checker."""
    args = ["--root", root, *folders]
    with tempfile.TemporaryDirectory() as scratch:
        if allow_text is not None:
            allow = os.path.join(scratch, "allowed.txt")
            with open(allow, "w", encoding="utf-8") as f:
                f.write(allow_text)
            args = ["--allow", allow, *args]
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = check_layers.main(args)
    return status, out.getvalue().splitlines()


def marked(folder):
    """{(path, line)} of the lines a fixture marks with a trailing
    "// expect"."""
    result = set()
    for dirpath, _, filenames in os.walk(os.path.join(FIXTURES, folder)):
        for name in filenames:
            path = os.path.join(dirpath, name)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    if line.rstrip().endswith("// expect"):
                        result.add((os.path.relpath(path, FIXTURES), number))
    return result


def located(lines):
    """{(path, line)} of the violations among printed lines."""
    result = set()
    for line in lines:
        path, number, *rest = line.split(":", 2)
        if rest and number.isdigit():
            result.add((path, int(number)))
    return result


class Fixtures(unittest.TestCase):
    def test_reports_exactly_the_marked_lines(self):
        status, lines = run(["dirty"])
        self.assertEqual(status, 1)
        expected = marked("dirty")
        self.assertGreater(len(expected), 20)
        self.assertEqual(located(lines), expected)

    def test_allowed_shapes_pass(self):
        status, lines = run(["clean"])
        self.assertEqual((status, located(lines)), (0, set()), lines)

    def test_names_what_it_found(self):
        _, lines = run(["dirty"])
        self.assertIn(
            "dirty/violations.cpp:3: includes <QObject>, which is Qt; the logic reaches the "
            "desktop only through the platform seam (src/platform)",
            lines,
        )
        self.assertTrue(any(l.startswith("dirty/violations.cpp:17: 'counter' is mutable")
                            for l in lines), lines)

    def test_a_folder_without_sources_is_an_error(self):
        with tempfile.TemporaryDirectory() as empty:
            status, lines = run(["."], root=empty)
        self.assertEqual(status, 1)
        self.assertIn("no C++ files", lines[0])


class AllowList(unittest.TestCase):
    def test_entries(self):
        # (allow list, folder, exit status, a line that must be printed,
        #  a violation that must not be reported)
        cases = [
            ("dirty/violations.cpp counter moves to a session\n", "dirty", 1, None,
             ("dirty/violations.cpp", 17)),
            ("dirty/violations.cpp <QObject> the shell, for now\n", "dirty", 1, None,
             ("dirty/violations.cpp", 3)),
            ("# only a comment\n\n", "clean", 0, None, None),
            ("clean/allowed_shapes.cpp counter gone\n", "clean", 1,
             "nothing in clean/allowed_shapes.cpp matches 'counter' any more; remove the entry",
             None),
            # Without a reason an entry silences nothing.
            ("dirty/violations.cpp counter\n", "dirty", 1, "an entry is 'path name reason'",
             None),
        ]
        for allow, folder, status, printed, silenced in cases:
            with self.subTest(allow=allow):
                got_status, lines = run([folder], allow)
                self.assertEqual(got_status, status, lines)
                if printed:
                    self.assertTrue(any(printed in l for l in lines), lines)
                if silenced:
                    self.assertNotIn(silenced, located(lines))
                    # Only that one: the rest of the file is still reported.
                    self.assertEqual(located(lines), marked(folder) - {silenced})


if __name__ == "__main__":
    unittest.main()
