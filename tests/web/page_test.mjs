// The web page in headless Chromium, driven as a person drives it: keys,
// clicks and the mouse, waiting each time for the frames the page says it
// has shown (its console's "Frame N shown"), never for a while.
//
//     node page_test.mjs SITE_DIR DESKTOP_PROGRAM DEMO_RESAVE
//
// DEMO_RESAVE (tests/support/demo_resave.cpp) reads a demo file with the
// desktop's reader and writes it with the desktop's writer.
//
// Checks, in order, each on what the one before left, in four loads of one
// browser:
//   - the first view, drawn at the desktop window's size, matches the
//     desktop's screenshot of it within a measured tolerance (the
//     root-mean-square difference is printed); wireframe shows the scene's
//     edges, through WEBGL_polygon_mode;
//   - the click that locks the pointer moves no lamp; the locked mouse looks around;
//   - W held moves the camera; the bloom key changes the picture;
//   - a recording downloads as demo.txt, byte for byte as the desktop writes
//     the same samples, and the desktop reads it, skipping no line; opened
//     again from disk with two stray lines, one sentence counts its samples
//     and skipped lines; an empty file, a file of stray bytes and one too
//     large are refused in one sentence each and leave it; the page plays it;
//   - loaded again with WEBGL_polygon_mode hidden from the page, as Firefox
//     and Safari have none, wireframe shows the edges the meshes draw as lines;
//     the view given by --camera is the desktop's, and the settings panel's
//     "Copy link" gives an address that, loaded, draws it again;
//   - loaded once more at a quarter of the render scale, the shader editor
//     applies an edit, downloads it as typed, and keeps the running program
//     when a text does not build, naming the compiler's line;
//   - nothing on the console is an error or a WebGL warning.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

import {checkFirstViewAndWireframe, checkFlightAndBloom, EDGE_LINES_WORD, smallerPicture} from './first_view_checks.mjs';
import {CHANGED, DESKTOP_PICTURE, FIRST_VIEW_QUERY, FIRST_VIEW_TOLERANCE, editorPlaces, lineCount} from './driver/constants.mjs';
import {desktopPicture, runDesktop} from './driver/desktop.mjs';
import {Page} from './driver/page.mjs';
import {like, pixels, rmse, sizeOf, wireframeFailure} from './driver/pictures.mjs';
import {runOk} from './driver/run.mjs';
import {inWorkFolder} from './driver/work_folder.mjs';

// Typed into parallax.frag before the floor's closing brace: a red fog.
const FOG_RED = 'sceneColor = mix(color, vec3(1.0, 0.0, 0.0), fog); ';
// The file the shader editor's check edits.
const PARALLAX_FRAG = 'shaders/parallax.frag';

// A view of the scene other than the first: back, up and to the right,
// looking a little left and down (x,y,z,yaw,pitch).
const POSE = '1.5,0.8,4.5,-100,-8';

// The page for the shader editor's check: the first view, drawn at a quarter of the render scale.
const EDITOR_QUERY = '--set&spinSpeed=0&--set&renderScale=0.25&--log-frames';

// The colour of the panels' buttons.
const BUTTON = [41, 75, 115];

// Run before the page's own scripts: the page's WebGL finds no WEBGL_polygon_mode.
function hidePolygonMode() {
    const getExtension = WebGL2RenderingContext.prototype.getExtension;
    WebGL2RenderingContext.prototype.getExtension = function (name) {
        return name === 'WEBGL_polygon_mode' ? null : getExtension.call(this, name);
    };
}

// The floor right of the editor, which covers the picture's left half, at
// whatever size the picture was drawn: the crop's geometry.
async function floorBesideEditor(picture) {
    const s = (await sizeOf(picture))[0] / DESKTOP_PICTURE[0];
    return `${Math.round(580 * s)}x${Math.round(280 * s)}+${Math.round(700 * s)}+${Math.round(600 * s)}`;
}

async function floorDifference(a, b) {
    return await rmse(a, b, await floorBesideEditor(a));
}

// The shader editor (7) on parallax.frag, worked as on the desktop: the fog
// made red and applied changes the floor, and the text downloaded holds the
// edit as typed, spaces and all; a stray character applied keeps the red
// floor and the compiler's line, the file's last, is named.
async function checkShaderEditor(page, before) {
    const click = (x, y) => page.input(() => page.clickPicture(x, y));
    const press = (key, modifier) => page.input(() => page.key(key, modifier));
    await page.input(() => page.key('7'), 2);
    await click(editorPlaces.fileChoiceX, editorPlaces.fileChoiceY);
    await click(editorPlaces.fileChoiceX, editorPlaces.fileY(path.basename(PARALLAX_FRAG)));
    await click(editorPlaces.textX, editorPlaces.textY);
    await press('End', 'Control');
    await press('ArrowUp');
    await press('Home');
    await page.input(() => page.type(FOG_RED));
    await page.key('Enter', 'Control');
    await page.waitFor(/^Rebuilt shaders\/parallax\.vert \+ shaders\/parallax\.frag$/, 'the edited program built');
    await press('Escape');
    const red = await page.picture();
    assert.ok(await floorDifference(before, red) > CHANGED, 'the applied fog was not drawn');
    const listed = page.downloadsNow();
    await click(editorPlaces.downloadX, editorPlaces.buttonsY);
    const downloaded = fs.readFileSync(await page.download(/^parallax\.frag$/, listed), 'utf8');
    assert.ok(downloaded.includes(FOG_RED + '}'), 'the downloaded text is not the edit as typed');

    await click(editorPlaces.textX, editorPlaces.textY);
    await press('End', 'Control');
    await press('ArrowUp');
    await press('$');
    await page.key('Enter', 'Control');
    // The stray character stands on the file's last line.
    const line = lineCount(PARALLAX_FRAG);
    await page.waitFor(new RegExp(`^shaders/parallax\\.frag: .*0:${line}\\b`), `the compiler's line ${line}`);
    await page.waitFor(/^Kept the running program of shaders\/parallax\.vert \+ shaders\/parallax\.frag$/,
                       'the running program kept');
    await press('Escape');
    const kept = await page.picture();
    assert.ok(await floorDifference(red, kept) < CHANGED, 'the text that did not build draws');
}

// "Copy link" of the settings panel (6), found below the panel's command
// line: the link the page gives.
async function copiedLink(page) {
    await page.input(() => page.key('6'), 2);
    const panel = await pixels(await page.picture());
    let top = 520;
    while (top < 940 && !like(panel.at(665, top), BUTTON))
        ++top;
    assert.ok(top < 940, 'no "Copy link" button below the command line');
    await page.clickPicture(700, top + 10);
    return (await page.waitFor(/the link: (\S+)$/, 'the link'))[1];
}

// The click that locks the pointer moves no lamp; the locked mouse turns the
// view. Gives the turned view's picture.
async function checkPointer(page, still) {
    const [x, y] = await page.centre('#canvas');
    await page.input(() => page.clickAt(x, y));
    await page.until(() => document.pointerLockElement === canvas, 'the click locked no pointer');
    const clicked = await page.picture();
    assert.equal(await rmse(still, clicked), 0, 'the click that locks the pointer moved the lamp');
    await page.input(() => page.mouseTo(x + 80, y));
    const looked = await page.picture();
    assert.ok(await rmse(clicked, looked) > CHANGED, 'the locked mouse turned nothing');
    return looked;
}

// A recording (R, D held, R) downloads as the desktop writes its samples, and
// the desktop reads and plays it; opened again with two stray lines, it
// plays (P), after the files opened after it with no sample, or too large,
// were refused and left it.
async function checkRecording(page, program, resave, work, before) {
    await page.key('r');
    await page.waitFor(/^recording\.\.\.$/, 'start of the recording');
    await page.act(() => page.keyDown('d'));
    await page.framesAfterInput(2);
    await page.input(() => page.keyUp('d'));
    await page.key('r');
    await page.waitFor(/^stopped recording$/, 'end of the recording');
    // Esc frees the pointer for the page's buttons: the browser's own
    // doing, which a driver's keys do not reach.
    await page.script(() => document.exitPointerLock());
    await page.until(() => document.pointerLockElement === null, 'the pointer stayed locked');
    const listed = page.downloadsNow();
    await page.click('#download-demo');
    const recording = await page.download(/^demo\.txt$/, listed);
    const downloaded = fs.readFileSync(recording);
    const played = runDesktop(program, ['--screenshot', path.join(work, 'played.png'), '--frames', '1',
                                        '--demo', recording]);
    const resaved = path.join(work, 'resaved.txt');
    await runOk(resave, [recording, resaved]);
    assert.ok(downloaded.equals(fs.readFileSync(resaved)), 'the download is not the desktop\'s writing of its samples');
    const samples = downloaded.toString().split('\n').filter((line) => line !== '');
    assert.ok(samples.length > 0 && samples.every((line) => /^\d+\.\d{6} -?\d+ -?\d+( \d+)*$/.test(line)),
              samples.join('\n'));
    assert.ok(samples.some((line) => line.endsWith(' 68')), 'the recording has no D held');

    const chosen = [
        ['walk.txt', (file) => fs.writeFileSync(file, Buffer.concat([downloaded, Buffer.from('not a sample\n\n')])),
         new RegExp(`^Opened walk\\.txt as demo\\.txt: ${samples.length} samples; 2 lines skipped\\. P plays it$`)],
        ['empty.txt', (file) => fs.writeFileSync(file, ''), /^empty\.txt holds no demo sample: demo\.txt stays as it was$/],
        ['stray.bin', (file) => fs.writeFileSync(file, strayBytes(1 << 20)),
         /^stray\.bin holds no demo sample \(\d+ lines skipped\): demo\.txt stays as it was$/],
        ['huge.txt', (file) => {
            fs.writeFileSync(file, '');
            fs.truncateSync(file, 65_000_000);
        },
         /^huge\.txt is 65\.0 MB, more than the 64 MB the page opens .*: demo\.txt stays as it was$/],
    ];
    for (const [name, write, sentence] of chosen) {
        const file = path.join(work, name);
        write(file);
        await page.chooseFile('#open-demo', file);
        const said = (await page.waitFor(sentence, `the sentence on opening ${name}`))[0];
        assert.equal(await page.script(() => status.textContent), said);
    }
    await page.key('p');
    await page.waitFor(/^Starting playback\.\.\.$/, 'start of the playback');
    await page.frames(2);
    const playing = await page.picture();
    assert.ok(await rmse(before, playing) > CHANGED, 'the playback moved nothing');

    const {status, output} = await played;
    assert.ok(status === 0 && !output.includes('Skipping'), `the desktop on the page's recording: ${output}`);
}

// Bytes that are no demo file, the same in every run.
function strayBytes(count) {
    const bytes = Buffer.alloc(count);
    for (let block = 0; block * 32 < count; ++block)
        crypto.createHash('sha256').update(`stray ${block}`).digest().copy(bytes, block * 32);
    return bytes;
}

async function main(work) {
    const [site, program, resave] = process.argv.slice(2);
    // The desktop draws its pictures while the browser starts.
    const desktopView = desktopPicture(program, path.join(work, 'desktop.png'));
    const desktopPose = desktopPicture(program, path.join(work, 'desktop-pose.png'), '--camera', POSE);
    const page = await Page.launch('chromium', {site, work});
    try {
        await page.open(FIRST_VIEW_QUERY);
        await checkFirstViewAndWireframe(page, desktopView, 'through WEBGL_polygon_mode');
        const looked = await checkPointer(page, await smallerPicture(page));
        const bloom = await checkFlightAndBloom(page, looked);
        await checkRecording(page, program, resave, work, bloom);
        assert.ok(!page.lines().includes(EDGE_LINES_WORD), 'wireframe did without the WEBGL_polygon_mode Chromium has');

        await page.beforeEachLoad(hidePolygonMode);
        await page.open(`${FIRST_VIEW_QUERY}&--camera&${POSE}&--wireframe`);
        await page.firstFrame();
        await page.fitPicture(...DESKTOP_PICTURE);
        const failure = await wireframeFailure(await desktopPose, await page.picture());
        assert.equal(failure, null, `without WEBGL_polygon_mode: ${failure}`);
        assert.ok(page.lines().includes(EDGE_LINES_WORD), 'no word of the missing WEBGL_polygon_mode');

        // The view given by --camera, filled, is the desktop's; the settings
        // panel's "Copy link" gives an address that opens it again.
        await page.input(() => page.key('3'));
        const posed = await page.picture();
        const difference = await rmse(await desktopPose, posed);
        console.log(`--camera ${POSE}: RMSE ${difference.toFixed(5)} against the desktop's`);
        assert.ok(difference < FIRST_VIEW_TOLERANCE, `the page draws --camera ${POSE} otherwise`);
        const link = await copiedLink(page);
        assert.ok(link.includes(`--camera&${encodeURIComponent(POSE)}&`), link);
        await page.open(link.split('?')[1] + '&--log-frames');
        await page.firstFrame();
        await page.fitPicture(...DESKTOP_PICTURE);
        const linked = await rmse(posed, await page.picture());
        console.log(`the view the link gives again: RMSE ${linked.toFixed(5)}`);
        assert.ok(linked < FIRST_VIEW_TOLERANCE, `the link ${link} gives another view`);

        // The editor is worked key by key, and the browser hands the page
        // each key between two frames: at a quarter of the render scale a
        // frame costs a fraction of one at full scale.
        await page.open(EDITOR_QUERY);
        await page.firstFrame();
        await checkShaderEditor(page, await page.picture());
    } finally {
        await page.close();
    }
    // The page's own lines are logs; WebGL's complaints are warnings. One is
    // advice, given as the page enables WEBGL_polygon_mode: to have a
    // fallback where it is missing, which the page has.
    const faults = page.faults().filter((fault) => !/without implementing a fallback path: WEBGL_polygon_mode$/.test(fault));
    assert.deepEqual(faults, [], 'the console has errors');
    assert.ok(!page.lines().some((line) => line.includes('Skipping')));
}

await inWorkFolder('page-test', main);
