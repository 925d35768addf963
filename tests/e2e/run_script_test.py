"""The run script where there is no display (tools/run-without-display.sh,
which ./run.sh hands its arguments to once it has built the program): each
command line runs as asked, and the last line names the file that was made,
or nothing when none was.

Usage: run_script_test.py, with ZIDEVEV naming the built program.
"""
import os
import subprocess
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "tools", "run-without-display.sh")
PROGRAM = os.environ.get("ZIDEVEV", os.path.join(ROOT, "build", "zidevev"))
CLAIM = "No display: the demo ran on a virtual one."


class RunWithoutDisplay(unittest.TestCase):
    def test_runs_each_command_line_as_asked_and_names_what_it_made(self):
        with tempfile.TemporaryDirectory() as work, tempfile.TemporaryDirectory() as programs:
            for data in ("shaders", "models"):
                os.symlink(os.path.join(ROOT, data), os.path.join(work, data))
            # The program in a folder of the test's own, where the default picture goes.
            program = os.path.join(programs, "zidevev")
            os.symlink(os.path.abspath(PROGRAM), program)
            beside = os.path.join(programs, "screenshot.png")
            environment = {name: value for name, value in os.environ.items()
                           if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
            # The default picture last: no command line before it saves one.
            cases = [
                (["--help"], 0, None),
                (["--frames", "x"], 2, None),
                (["--screenshot", "shot.png", "--frames", "1"], 0, ("Screenshot", os.path.join(work, "shot.png"))),
                (["--video", "short.mkv", "--frames", "1"], 0, ("Video", os.path.join(work, "short.mkv"))),
                (["--frames", "1"], 0, ("Screenshot", beside)),
            ]
            for arguments, status, made in cases:
                with self.subTest(arguments=" ".join(arguments)):
                    result = subprocess.run(["bash", SCRIPT, program] + arguments, cwd=work, env=environment,
                                            capture_output=True, text=True, timeout=240)
                    self.assertEqual(result.returncode, status, result.stdout[-2000:] + result.stderr[-2000:])
                    if made is None:
                        self.assertNotIn(CLAIM, result.stdout + result.stderr)
                    else:
                        kind, path = made
                        self.assertEqual(result.stdout.strip().splitlines()[-1], "%s %s: %s" % (CLAIM, kind, path))
                        self.assertGreater(os.path.getsize(path), 0)
                    if made is None or made[1] != beside:
                        self.assertFalse(os.path.exists(beside), "a picture nobody asked for")
                    if arguments == ["--help"]:
                        self.assertIn("--help             print this and quit", result.stdout)


if __name__ == "__main__":
    unittest.main()
