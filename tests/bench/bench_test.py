"""The benchmark executable, run as a person runs it: a short run's figures,
a run of a recording of one's own, bad command lines and recordings, and the
installed copy run from the root directory.

Usage: bench_test.py <TestCase>, with ZIDEVEV_BENCH naming the executable,
ZIDEVEV_CMAKE and ZIDEVEV_BINARY_DIR the cmake that installs the build and
the build, and the repository root as the working directory.
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

BENCH = os.environ.get("ZIDEVEV_BENCH", "build/zidevev-bench")
PASSES = ["shadow", "scene", "blur", "composite"]


def run(arguments, cwd=None, timeout=240, bench=BENCH):
    return subprocess.run([os.path.abspath(bench)] + arguments, cwd=cwd, capture_output=True, text=True,
                          timeout=timeout)


def numbers(value, path="$"):
    """Every number in a JSON value with where it sits; booleans are not numbers."""
    if isinstance(value, bool):
        return []
    if isinstance(value, (int, float)):
        return [(path, value)]
    if isinstance(value, dict):
        return [found for key, item in value.items() for found in numbers(item, path + "." + key)]
    if isinstance(value, list):
        return [found for i, item in enumerate(value) for found in numbers(item, "%s[%d]" % (path, i))]
    return []


class ShortRun(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.result = run(["--frames", "3"])
        lines = cls.result.stdout.strip().splitlines()
        cls.lastLine = lines[-1] if lines else ""

    def test_ends_normally_with_a_json_object_on_the_last_line(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr[-2000:])
        figures = json.loads(self.lastLine)
        self.assertIsInstance(figures, dict)
        self.assertEqual(figures["frames"], 3)

    def test_every_field_is_present(self):
        figures = json.loads(self.lastLine)
        startup = figures["startup_ms"]
        for key in ["total", "window_and_context", "model_imports", "slowest_model_import", "render_targets",
                    "first_frame"]:
            self.assertIn(key, startup)
        self.assertEqual(len(startup["shaders"]), 5)
        self.assertEqual(startup["model_import_count"], 3)
        self.assertEqual(startup["model_files_read"], 3)
        self.assertTrue(startup["slowest_model_path"].startswith("models/"))

        # Without bloom the blur never runs; the floor run stands in for every pass.
        expected = {"bloom_off_ms": ["frame", "shadow", "scene", "composite"],
                    "bloom_on_ms": ["frame"] + PASSES,
                    "floor_ms": ["frame"] + PASSES}
        for run_name, keys in expected.items():
            self.assertEqual(sorted(figures[run_name]), sorted(keys), run_name)
            for key in keys:
                self.assertEqual(sorted(figures[run_name][key]), ["median", "p95"])
                self.assertLessEqual(figures[run_name][key]["median"], figures[run_name][key]["p95"])

        # The frame without and with encoding to an MP4, in the same run.
        self.assertEqual(sorted(figures["video_ms"]), ["encoding_mp4", "without"])
        self.assertEqual(sorted(figures["ratios"]), sorted(PASSES + ["frame_bloom_on", "video"]))
        self.assertAlmostEqual(figures["ratios"]["video"],
                               figures["video_ms"]["encoding_mp4"] / figures["video_ms"]["without"], places=3)
        self.assertEqual(sorted(figures["targets"]), ["blur", "frame_bloom_on", "scene", "startup_ms", "video"])
        self.assertEqual(figures["targets"]["video"]["limit"], 1.25)
        for name, target in figures["targets"].items():
            self.assertIsInstance(target["met"], bool, name)
        self.assertIn("peak_rss_mb", figures)

    def test_every_figure_is_positive(self):
        found = numbers(json.loads(self.lastLine))
        self.assertGreater(len(found), 40)
        for path, value in found:
            self.assertGreater(value, 0, path)

    def test_standard_output_is_the_table_and_json_only(self):
        # The program's progress lines are timed and sent to standard error.
        self.assertNotIn("Loading model at path", self.result.stdout)
        self.assertIn("Loading model at path", self.result.stderr)
        self.assertIn("Targets", self.result.stdout)
        self.assertIn("frame encoding to .mp4, times without", self.result.stdout)
        self.assertIn("Peak resident memory", self.result.stdout)


class CommandLine(unittest.TestCase):
    def test_a_wrong_command_line_gets_the_usage_and_status_2(self):
        cases = [["--frames"], ["--frames", "0"], ["--frames", "-4"], ["--frames", "3x"], ["--frames", ""],
                 ["--frames", "99999999999999999999"], ["--frames", "100001"], ["--speed", "3"],
                 ["--frames", "3", "--frames", "4"], ["--demo"], ["--demo", ""], ["--frames", "3", "--demo"],
                 ["--demo", "a.txt", "--demo", "b.txt"], ["--demo", "a.txt", "3"], ["--dump-frames"],
                 ["--dump-frames", ""], ["--dump-frames", "a", "--dump-frames", "b"]]
        for arguments in cases:
            with self.subTest(arguments=arguments):
                result = run(arguments, timeout=30)
                self.assertEqual(result.returncode, 2)
                self.assertIn("usage: zidevev-bench [--frames N]", result.stderr)
                self.assertEqual(result.stdout, "")


def recording(seconds, step):
    """A fly-through as R saves it: "time x y keys" a line, W held, turning right."""
    lines = []
    for i in range(1, int(round(seconds / step)) + 1):
        lines.append("%f %f %f 87" % (i * step, 3.0 * i, 1.0))
    return "\n".join(lines) + "\n"


class OwnRecording(unittest.TestCase):
    def test_a_recording_is_played_through_whole_or_for_the_frames_asked(self):
        # Recorded at 20 frames a second, as on a slow machine; played at the
        # fixed step of 1/60 s, 0.1 s take 6 frames.
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "my demo.txt")
            with open(path, "w") as file:
                file.write(recording(0.1, 0.05))
            for arguments, frames in [(["--demo", path], 6), (["--frames", "3", "--demo", path], 3),
                                      (["--demo", path, "--frames", "2"], 2)]:
                with self.subTest(arguments=arguments):
                    result = run(arguments)
                    self.assertEqual(result.returncode, 0, result.stderr[-2000:])
                    figures = json.loads(result.stdout.strip().splitlines()[-1])
                    self.assertEqual(figures["frames"], frames)
                    self.assertEqual(figures["camera_path"], path)
                    self.assertIn("camera path " + path, result.stdout)
                    self.assertGreater(figures["bloom_on_ms"]["blur"]["median"], 0)

    def test_a_recording_that_cannot_be_replayed_gets_one_line_and_status_1(self):
        with tempfile.TemporaryDirectory() as directory:
            def write(name, text):
                path = os.path.join(directory, name)
                with open(path, "w") as file:
                    file.write(text)
                return path
            cases = [(os.path.join(directory, "missing.txt"), "cannot read the camera path %s\n"),
                     (directory, "cannot read the camera path %s\n"),
                     (write("empty.txt", ""), "the camera path %s holds no usable sample\n"),
                     (write("garbage.txt", "not a sample\n-1 2 3\n\x00\n"),
                      "the camera path %s holds no usable sample\n")]
            for path, message in cases:
                with self.subTest(path=path):
                    result = run(["--demo", path], timeout=60)
                    self.assertEqual(result.returncode, 1)
                    ours = [line for line in result.stderr.splitlines() if line.startswith("zidevev-bench:")]
                    self.assertEqual(ours, ["zidevev-bench: " + (message % path).rstrip("\n")])
                    self.assertEqual(result.stdout, "")
                    self.assertNotIn("Loading model at path", result.stderr)


class DumpFrames(unittest.TestCase):
    def test_writes_one_picture_per_frame_of_the_camera_path(self):
        with tempfile.TemporaryDirectory() as directory:
            result = run(["--frames", "2", "--dump-frames", directory])
            self.assertEqual(result.returncode, 0, result.stderr[-2000:])
            self.assertEqual(result.stdout, "")
            self.assertEqual(sorted(os.listdir(directory)), ["frame-000.ppm", "frame-001.ppm"])
            with open(os.path.join(directory, "frame-001.ppm"), "rb") as picture:
                data = picture.read()
        header = b"P6\n1280 960\n255\n"
        self.assertTrue(data.startswith(header))
        self.assertEqual(len(data), len(header) + 1280 * 960 * 3)
        # A scene: many colours, not one cleared window.
        samples = {data[i:i + 3] for i in range(len(header), len(data) - 3, 3 * 997)}
        self.assertGreater(len(samples), 50)

    def test_a_directory_that_cannot_be_written_fails_with_a_message(self):
        with tempfile.TemporaryDirectory() as directory:
            missing = os.path.join(directory, "missing")
            result = run(["--frames", "2", "--dump-frames", missing])
        self.assertEqual(result.returncode, 1)
        self.assertIn("cannot write " + missing + "/frame-000.ppm", result.stderr)


class Anywhere(unittest.TestCase):
    def test_the_installed_benchmark_runs_from_the_root_with_the_files_installed_beside_it(self):
        with tempfile.TemporaryDirectory() as prefix:
            install = subprocess.run([os.environ["ZIDEVEV_CMAKE"], "--install", os.environ["ZIDEVEV_BINARY_DIR"],
                                      "--prefix", prefix], capture_output=True, text=True, timeout=120)
            self.assertEqual(install.returncode, 0, install.stderr)
            data = os.path.join(prefix, "share", "zidevev")
            result = run(["--frames", "2"], cwd="/", bench=os.path.join(prefix, "bin", "zidevev-bench"))
            self.assertEqual(result.returncode, 0, result.stderr[-2000:])
            self.assertIn("Reading shaders/, models/ and bench/ from " + data + "\n", result.stderr)
            figures = json.loads(result.stdout.strip().splitlines()[-1])
            self.assertEqual(figures["camera_path"], os.path.join(data, "bench", "camera_path.txt"))
            self.assertEqual(figures["frames"], 2)
            self.assertGreater(figures["floor_ms"]["scene"]["median"], 0)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[1:], verbosity=2)
