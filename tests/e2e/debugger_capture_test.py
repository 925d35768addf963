"""One frame of the real program as a graphics debugger shows it: RenderDoc
captures a frame with bloom on, and the capture's tree of actions must list
the frame's passes as top-level groups, in order, with every model and every
blur pass named inside them, then the picture put on the window, then the
swap.

Usage: debugger_capture_test.py, with ZIDEVEV naming the program, on a display
of its own, by an interpreter that has RenderDoc's Python module.
"""
import os
import signal
import sys
import tempfile
import time
import unittest

import renderdoc as rd

PROGRAM = os.environ.get("ZIDEVEV", "build/zidevev")
SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

SPINNING = {2, 4, 7, 9, 12, 14}
MODELS = sorted(["crate %d%s" % (n, " (spinning)" if n in SPINNING else "") for n in range(1, 16)]
                + ["chair", "floor"])
BLUR_PASSES = ["blur %d along %s" % (n, "x" if n % 2 else "y") for n in range(1, 11)]
PASSES = ["shadow pass", "scene pass", "bloom blur", "composite"]
SHOWN = "picture onto the window"

# A safety net for a program that never presents, not a frame time.
PATIENCE_SECONDS = 180


def capture_one_frame(directory):
    """Starts the program under RenderDoc with bloom on, captures a frame and
    ends the program; returns the capture's path."""
    for data in ["shaders", "models"]:
        os.symlink(os.path.join(SOURCE_DIR, data), os.path.join(directory, data))
    started = rd.ExecuteAndInject(os.path.abspath(PROGRAM), directory, "--bloom", [],
                                  os.path.join(directory, "zidevev"), rd.GetDefaultCaptureOptions(), False)
    if started.result != rd.ResultCode.Succeeded:
        raise AssertionError("RenderDoc could not start the program: %s" % started.result)
    target = rd.CreateTargetControl("", started.ident, "zidevev test", True)
    if target is None:
        raise AssertionError("no connection to RenderDoc in the program")
    pid = target.GetPID()
    try:
        return wait_for_capture(target)
    finally:
        target.Shutdown()
        end_program(pid)


def end_program(pid):
    """Ends the program and waits until it is gone, before its folder is
    removed. RenderDoc's launcher may reap the program itself as it ends,
    so the program is not always there to be waited for."""
    try:
        os.kill(pid, signal.SIGTERM)
        os.waitpid(pid, 0)
    except (ProcessLookupError, ChildProcessError):
        deadline = time.monotonic() + PATIENCE_SECONDS
        while still_running(pid):
            if time.monotonic() > deadline:
                raise AssertionError("the program did not end within %d s" % PATIENCE_SECONDS)
            time.sleep(0.05)


def still_running(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            state = stat.read().rsplit(")", 1)[1].split()[0]
    except FileNotFoundError:
        return False
    return state not in ("Z", "X")


def wait_for_capture(target):
    # GLFW swaps once as it makes the context, before the program draws;
    # RenderDoc says the program presents from then on. A capture asked for
    # after that starts at a swap of the program's own and holds one whole
    # frame of it.
    triggered = False
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        message = target.ReceiveMessage(None)
        if message.type == rd.TargetControlMessageType.Disconnected:
            raise AssertionError("the program ended before a frame was captured")
        if message.type == rd.TargetControlMessageType.RegisterAPI and message.apiUse.presenting and not triggered:
            target.TriggerCapture(1)
            triggered = True
        if message.type == rd.TargetControlMessageType.NewCapture:
            return message.newCapture.path
        time.sleep(0.05)
    raise AssertionError("no frame captured in %d s" % PATIENCE_SECONDS)


class Action:
    """A node of the capture's action tree, reduced to what the test reads."""

    def __init__(self, action, structured_file):
        self.name = action.GetName(structured_file)
        self.group = bool(action.flags & rd.ActionFlags.PushMarker)
        self.draw = bool(action.flags & rd.ActionFlags.Drawcall)
        self.present = bool(action.flags & rd.ActionFlags.Present)
        self.children = [Action(child, structured_file) for child in action.children]

    def groups(self):
        return [child for child in self.children if child.group]

    def draws(self):
        return [child for child in self.children if child.draw]


FAST = rd.ReplayOptions()
FAST.optimisation = rd.ReplayOptimisationLevel.Fastest


def read_action_tree(path):
    capture = rd.OpenCaptureFile()
    try:
        if capture.OpenFile(path, "", None) != rd.ResultCode.Succeeded:
            raise AssertionError("RenderDoc cannot open " + path)
        status, controller = capture.OpenCapture(FAST, None)
        if status != rd.ResultCode.Succeeded:
            raise AssertionError("RenderDoc cannot replay %s: %s" % (path, status))
        try:
            structured_file = controller.GetStructuredFile()
            return [Action(action, structured_file) for action in controller.GetRootActions()]
        finally:
            controller.Shutdown()
    finally:
        capture.Shutdown()


class FrameCapture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        rd.InitialiseReplay(rd.GlobalEnvironment(), [])
        with tempfile.TemporaryDirectory() as directory:
            cls.roots = read_action_tree(capture_one_frame(directory))
        rd.ShutdownReplay()
        cls.passes = {action.name: action for action in cls.roots if action.group}

    def test_the_passes_are_the_top_level_groups_in_order_then_the_swap(self):
        self.assertEqual([action.name for action in self.roots if action.group], PASSES + [SHOWN])
        loose = [action.name for action in self.roots if not action.group]
        self.assertEqual(len(loose), 1, loose)
        self.assertTrue(self.roots[-1].present, loose)

    def test_shadow_and_scene_passes_draw_every_model_in_a_group_named_for_it(self):
        for name in ["shadow pass", "scene pass"]:
            with self.subTest(name):
                self.assertIn(name, self.passes)
                groups = self.passes[name].groups()
                self.assertEqual(sorted(group.name for group in groups), MODELS)
                self.assertEqual(self.passes[name].draws(), [], "a draw outside the models' groups")
                for group in groups:
                    self.assertEqual(len(group.draws()), 1, group.name)

    def test_the_blur_names_its_ten_passes_and_the_composite_draws_once(self):
        self.assertIn("bloom blur", self.passes)
        self.assertIn("composite", self.passes)
        groups = self.passes["bloom blur"].groups()
        self.assertEqual([group.name for group in groups], BLUR_PASSES)
        for group in groups:
            self.assertEqual(len(group.draws()), 1, group.name)
        self.assertEqual(len(self.passes["composite"].draws()), 1)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[1:], verbosity=2)
