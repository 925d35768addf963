// The page renders a recording to a WebM video, in headless Chromium: one
// page load, driven by its buttons, waiting for what the page prints.
//
//     node video_test.mjs SITE_DIR DESKTOP_PROGRAM RECORDING
//
// RECORDING holds 30 samples of 1/30 s. Checks, in order:
//   - no recording yet: the button says so in one line, on the console and
//     the page, and the page goes on drawing;
//   - the recording opened from disk and rendered: the page says each frame
//     and then the saved file, which downloads; ffprobe counts its frames
//     (30, at 30 frames a second, 1280 x 960, VP9 or VP8, the first block
//     marked as a key frame), although the page's own picture is another
//     size and its render scale automatic;
//   - its middle frame matches the desktop's lossless --video frame of the
//     same recording within the video's tolerance (the RMSE is printed);
//   - the live picture draws on after the render;
//   - nothing on the console is an error.
// Needs Debian's ffmpeg.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import {DESKTOP_PICTURE, VIDEO_FRAME_TOLERANCE} from './driver/constants.mjs';
import {runDesktop} from './driver/desktop.mjs';
import {Page} from './driver/page.mjs';
import {rmse} from './driver/pictures.mjs';
import {awaitedLater, runOk} from './driver/run.mjs';
import {inWorkFolder} from './driver/work_folder.mjs';

const FRAMES = 30;
const MIDDLE = FRAMES / 2;

function framePng(video, index, picture) {
    return runOk('ffmpeg', ['-v', 'error', '-i', video, '-vf', `select=eq(n\\,${index})`, '-frames:v', '1', picture]);
}

// The video stream's codec, size, frame rate and frames counted by decoding.
async function probe(video) {
    const {stdout} = await runOk('ffprobe', ['-v', 'error', '-count_frames', '-select_streams', 'v:0', '-show_entries',
                                             'stream=codec_name,width,height,r_frame_rate,nb_read_frames', '-of', 'json',
                                             video]);
    return JSON.parse(stdout).streams[0];
}

// An EBML number at `at`: its value with the length marker kept (IDs) and
// without (sizes), and where it ends.
function vint(data, at) {
    let length = 1;
    while (!(data[at] & (0x80 >> (length - 1))))
        ++length;
    let raw = 0n;
    for (const byte of data.subarray(at, at + length))
        raw = (raw << 8n) | BigInt(byte);
    return [Number(raw), Number(raw - (1n << BigInt(7 * length))), at + length];
}

// The key frame flag of each SimpleBlock, in order, looking inside the
// Segment and its Clusters (ffprobe takes VP9's key frames from the frames
// themselves, not from the file).
function keyFlags(data, start = 0, end = data.length) {
    const flags = [];
    for (let at = start; at < end;) {
        const [element, , sizeAt] = vint(data, at);
        const [, size, contents] = vint(data, sizeAt);
        if (element === 0x18538067 || element === 0x1F43B675)
            flags.push(...keyFlags(data, contents, contents + size));
        else if (element === 0xA3)
            flags.push(Boolean(data[contents + 3] & 0x80));
        at = contents + size;
    }
    return flags;
}

// The middle frame of the desktop's lossless video of the recording: its picture.
async function desktopMiddleFrame(program, recording, work) {
    const video = path.join(work, 'desktop.mkv');
    const {status, output} = await runDesktop(program, ['--video', video, '--demo', recording, '--fps', String(FRAMES)]);
    assert.ok(status === 0 && output.includes(`${FRAMES} frames`), output);
    const middle = path.join(work, 'desktop.png');
    await framePng(video, MIDDLE, middle);
    return middle;
}

// Renders the recording on the page: the video's file, once downloaded.
async function renderOnPage(page, recording) {
    await page.open('--log-frames');
    await page.waitFor(/^Videos are encoded as VP[89]/, 'the codec chosen');
    await page.frames(1);
    assert.ok(await page.script(() => !document.getElementById('render-video').disabled),
              'the render button stays disabled');

    await page.click('#render-video');
    await page.waitFor(/^No recording in demo\.txt to render/, 'word of no recording');
    const refused = await page.script(() => status.textContent);
    assert.ok(refused.startsWith('No recording in demo.txt to render'), refused);
    await page.frames(1);

    await page.chooseFile('#open-demo', recording);
    await page.waitFor(new RegExp(`as demo\\.txt: ${FRAMES} samples\\. P plays it$`), 'opened recording');
    const before = page.downloadsNow();
    await page.click('#render-video');
    for (let frame = 1; frame <= FRAMES; ++frame)
        await page.waitFor(new RegExp(`^Rendering the recording to WebM: frame ${frame} of ${FRAMES}$`), `frame ${frame}`);
    const saved = await page.waitFor(new RegExp(`^Saved the video to (zidevev-\\d{8}-\\d{6}\\.webm) \\(downloaded\\): ` +
                                                `${FRAMES} frames, 1\\.00 s$`), 'saved video');
    const said = await page.script(() => status.textContent);
    assert.ok(said.startsWith(`Saved the video to ${saved[1]}`), said);
    const video = await page.download(/^zidevev-\d{8}-\d{6}\.webm$/, before);
    await page.frames(2);
    return video;
}

async function main(work) {
    const [site, program, given] = process.argv.slice(2);
    const recording = path.resolve(given);
    // The desktop renders its video while the page renders its own.
    const desktopMiddle = awaitedLater(desktopMiddleFrame(program, recording, work));
    const page = await Page.launch('chromium', {site, work});
    let video;
    try {
        video = await renderOnPage(page, recording);
    } finally {
        await page.close();
    }

    const stream = await probe(video);
    const keys = keyFlags(fs.readFileSync(video));
    console.log(`video: ${JSON.stringify(stream)}, ${fs.statSync(video).size} bytes, ` +
                `${keys.filter(Boolean).length} key frames`);
    assert.ok(['vp9', 'vp8'].includes(stream.codec_name), stream.codec_name);
    assert.deepEqual([stream.width, stream.height], DESKTOP_PICTURE);
    assert.equal(stream.r_frame_rate, `${FRAMES}/1`);
    assert.equal(Number(stream.nb_read_frames), FRAMES);
    assert.ok(keys.length === FRAMES && keys[0], `the blocks' key frame flags: ${keys}`);
    const pageMiddle = path.join(work, 'page.png');
    await framePng(video, MIDDLE, pageMiddle);
    const difference = await rmse(pageMiddle, await desktopMiddle);
    console.log(`frame ${MIDDLE}: RMSE ${difference.toFixed(5)} against the desktop's --video`);
    assert.ok(difference < VIDEO_FRAME_TOLERANCE, `the middle frame differs by ${difference}`);
    assert.deepEqual(page.errors(), [], 'the console has errors');
}

await inWorkFolder('video-test', main);
