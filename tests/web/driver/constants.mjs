// What the page's tests hold fixed: the tolerances of their picture
// comparisons, how long they wait, the first view's query, and the numbers
// they take from the project's own files (the editor's places, the length
// of a shader file), read from those files rather than written again.
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..');

// Measured: the page in SwiftShader's WebGL 2 against the desktop in Mesa's
// llvmpipe, first view, crates held still: an RMSE of 0.0030 (0..1 scale).
// On the desktop the floor's lamp one unit away from its place differs by
// 0.0064, the fog ending 1.5 units nearer by 0.014: a look that is not the
// desktop's fails.
export const FIRST_VIEW_TOLERANCE = 0.006;
// Measured: the middle frame of the page's WebM video of a 30-frame flight
// (VP9 at quantizer 8) against the desktop's lossless --video frame of it:
// 0.0090, of which the video's half-size colour (4:2:0) alone costs 0.0080,
// so no such video holds FIRST_VIEW_TOLERANCE. The desktop's neighbouring
// frame differs by 0.034, the fog ending 1.5 units nearer by 0.015.
export const VIDEO_FRAME_TOLERANCE = 0.012;
// A picture that "changes" differs by more than this; the same view drawn
// again differs by none.
export const CHANGED = 0.004;
// For anything the page is to print: under load it draws about a frame a second.
export const WAIT_MS = 240000;
// The query of the first view as the desktop draws it: the crates held still
// and the picture at the window's whole size (the page's own scale is
// automatic), each frame said on the console.
export const FIRST_VIEW_QUERY = '--set&spinSpeed=0&--set&renderScale=1&--log-frames';
// The desktop window's size, which the pictures compared with the desktop's have.
export const DESKTOP_PICTURE = [1280, 960];
// The size of a picture compared with the page's own pictures alone: a
// quarter of the pixels to draw and write, at the desktop's proportions, in
// a window still wide enough for the page's desktop layout.
export const SMALL_PICTURE = [640, 480];

export function projectFile(name) {
    return path.join(ROOT, name);
}

// The lines of a file of the project: a compile error on its last line is
// reported on this line.
export function lineCount(name) {
    return fs.readFileSync(projectFile(name), 'utf8').split('\n').length - 1;
}

// Where the shader editor has its controls, in the window's units, as the
// desktop's tests have them (tests/support/editor_places.h): each
// `constexpr double name = value;` of that header.
function readEditorPlaces() {
    const header = fs.readFileSync(projectFile('tests/support/editor_places.h'), 'utf8');
    const places = {};
    for (const [, name, value] of header.matchAll(/constexpr double (\w+) = (-?[\d.]+);/g))
        places[name] = Number(value);
    // The editor lists the programs' shader files in name order, which are
    // the files of shaders/ (Scene::shaderFileNames).
    const files = fs.readdirSync(projectFile('shaders')).sort();
    places.fileY = (file) => {
        const row = files.indexOf(file);
        if (row < 0)
            throw new Error(`no ${file} among the shader files ${files.join(', ')}`);
        return places.fileListTop + places.fileRowHeight * row;
    };
    return places;
}
export const editorPlaces = readEditorPlaces();
