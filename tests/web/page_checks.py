"""What the page's tests in each browser measure on its pictures: the
tolerances, the difference of two pictures, the desktop's picture of the same
view, and whether a wireframe picture shows the scene's edges."""
import os
import re
import subprocess

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), '..', '..'))
# Measured: the page in SwiftShader's WebGL 2 against the desktop in Mesa's
# llvmpipe, first view, crates held still: an RMSE of 0.0030 (0..1 scale).
# On the desktop the floor's lamp one unit away from its place differs by
# 0.0064, the fog ending 1.5 units nearer by 0.014: a look that is not the
# desktop's fails.
FIRST_VIEW_TOLERANCE = 0.006
# Measured: the middle frame of the page's WebM video of a 30-frame flight
# (VP9 at quantizer 8) against the desktop's lossless --video frame of it:
# 0.0090, of which the video's half-size colour (4:2:0) alone costs 0.0080,
# so no such video holds FIRST_VIEW_TOLERANCE. The desktop's neighbouring
# frame differs by 0.034, the fog ending 1.5 units nearer by 0.015.
VIDEO_FRAME_TOLERANCE = 0.012
# A picture that "changes" differs by more than this; the same view drawn
# again differs by none.
CHANGED = 0.004
WAIT = 240  # seconds for anything the page is to print: it draws about a frame a second
# The query of the first view as the desktop draws it: the crates held still
# and the picture at the window's whole size (the page's own scale is
# automatic), each frame said on the console.
FIRST_VIEW_QUERY = '--set&spinSpeed=0&--set&renderScale=1&--log-frames'


def rmse(a, b):
    """ImageMagick's root-mean-square difference, 0..1."""
    run = subprocess.run(['compare', '-metric', 'RMSE', a, b, 'null:'], capture_output=True, text=True)
    found = re.search(r'\(([^)]+)\)', run.stderr)
    if not found:
        sizes = subprocess.run(['identify', '-format', '%wx%h ', a, b], capture_output=True, text=True).stdout
        raise AssertionError(f'ImageMagick could not compare the pictures (sizes {sizes.strip()}): {run.stderr}')
    return float(found.group(1))


def desktop(program, *arguments):
    """Runs the desktop program on a virtual display of its own: its status and output."""
    run = subprocess.run([os.path.join(ROOT, 'tools', 'with-virtual-display.sh'), program, *arguments],
                         cwd=ROOT, capture_output=True, text=True, timeout=WAIT)
    return run.returncode, run.stdout + run.stderr


def desktop_first_view(program, path):
    """The desktop's screenshot of the first view, crates still, into `path`."""
    status, output = desktop(program, '--screenshot', path, '--frames', '1', '--set', 'spinSpeed=0')
    assert status == 0, output


class Rgb:
    """A picture's pixels, read through ImageMagick."""

    def __init__(self, path):
        size = subprocess.run(['identify', '-format', '%w %h', path], capture_output=True, text=True, check=True)
        self.width, self.height = map(int, size.stdout.split())
        self.bytes = subprocess.run(['convert', path, '-depth', '8', 'rgb:-'], capture_output=True,
                                    check=True).stdout

    def at(self, x, y):
        start = (y * self.width + x) * 3
        return self.bytes[start:start + 3]


def like(a, b):
    return all(abs(p - q) <= 6 for p, q in zip(a, b))


def wireframe_failure(filled_path, wireframe_path):
    """Why the wireframe picture does not show the scene's edges as the filled
    picture of the same view has the scene, or None when it does: the
    models' edges are lines, and between them, where the filled picture had
    wood, crate and floor, is the clear colour. Sampled on a grid of every
    second pixel each way; the top-left corner is sky in both. Measured in
    the first view: 2.5 % of the samples on the polygon mode's lines, 4 % on
    the meshes' edge lines (the back faces' edges too); 96 % or more
    between them."""
    filled, wireframe = Rgb(filled_path), Rgb(wireframe_path)
    background = wireframe.at(4, 4)
    if not like(filled.at(4, 4), background):
        return 'the top-left corner is not sky in both pictures'
    covered = lines = between = 0
    for y in range(0, filled.height, 2):
        for x in range(0, filled.width, 2):
            if like(filled.at(x, y), background):
                continue
            covered += 1
            if like(wireframe.at(x, y), background):
                between += 1
            else:
                lines += 1
    print(f'wireframe: of {covered} samples the models cover, {lines} on lines, {between} between them')
    if covered == 0:
        return 'the filled picture shows no model'
    if between < covered * 0.6:
        return f'only {between} of {covered} samples between the lines are the clear colour: not drawn as edges'
    if lines < covered * 0.005:
        return f'only {lines} of {covered} samples are on lines: no edges drawn'
    return None
