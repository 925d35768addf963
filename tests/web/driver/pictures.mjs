// What the page's tests measure on pictures, through ImageMagick: the
// difference of two pictures, their sizes, brightness, pixels, and whether
// a wireframe picture shows the scene's edges.
import {run, runOk} from './run.mjs';

// A picture's file, or a part of it: `crop` is ImageMagick's geometry
// (WxH+X+Y) of the part.
function part(file, crop) {
    return crop ? `${file}[${crop}]` : file;
}

// ImageMagick's root-mean-square difference, 0..1, of two pictures (or of
// the same `crop` of each).
export async function rmse(a, b, crop) {
    const compared = await run('compare', ['-metric', 'RMSE', part(a, crop), part(b, crop), 'null:']);
    const found = /\(([^)]+)\)/.exec(compared.stderr);
    if (!found) {
        const sizes = (await run('identify', ['-format', '%wx%h ', a, b])).stdout.trim();
        throw new Error(`ImageMagick could not compare ${a} and ${b} (sizes ${sizes}): ${compared.stderr}`);
    }
    return Number(found[1]);
}

export async function sizeOf(file) {
    const {stdout} = await runOk('identify', ['-format', '%w %h', file]);
    return stdout.split(' ').map(Number);
}

// The mean brightness, 0..1, of the `crop` of a picture.
export async function meanOf(file, crop) {
    const {stdout} = await runOk('convert', [part(file, crop), '-colorspace', 'Gray', '-format', '%[fx:mean]', 'info:']);
    return Number(stdout);
}

// A picture's pixels: {width, height, at(x, y)}, at giving [r, g, b].
export async function pixels(file) {
    const {stdout} = await runOk('convert', [file, '-depth', '8', 'ppm:-'], {binary: true});
    const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(stdout.subarray(0, 40).toString('latin1'));
    const [width, height] = [Number(header[1]), Number(header[2])];
    const bytes = stdout.subarray(header[0].length);
    return {width, height, at: (x, y) => bytes.subarray((y * width + x) * 3, (y * width + x) * 3 + 3)};
}

// Two colours alike: each channel within 6 (of 0..255).
export function like(a, b) {
    return a.every((value, channel) => Math.abs(value - b[channel]) <= 6);
}

// Why the wireframe picture does not show the scene's edges as the filled
// picture of the same view has the scene, or null when it does: the
// models' edges are lines, and between them, where the filled picture had
// wood, crate and floor, is the clear colour. Sampled on a grid of every
// second pixel each way; the top-left corner is sky in both. Measured in
// the first view: 2.5 % of the samples on the polygon mode's lines, 4 % on
// the meshes' edge lines (the back faces' edges too); 96 % or more
// between them.
export async function wireframeFailure(filledFile, wireframeFile) {
    const [filled, wireframe] = await Promise.all([pixels(filledFile), pixels(wireframeFile)]);
    const background = wireframe.at(4, 4);
    if (!like(filled.at(4, 4), background))
        return 'the top-left corner is not sky in both pictures';
    let covered = 0, lines = 0, between = 0;
    for (let y = 0; y < filled.height; y += 2) {
        for (let x = 0; x < filled.width; x += 2) {
            if (like(filled.at(x, y), background))
                continue;
            ++covered;
            if (like(wireframe.at(x, y), background))
                ++between;
            else
                ++lines;
        }
    }
    console.log(`wireframe: of ${covered} samples the models cover, ${lines} on lines, ${between} between them`);
    if (covered === 0)
        return 'the filled picture shows no model';
    if (between < covered * 0.6)
        return `only ${between} of ${covered} samples between the lines are the clear colour: not drawn as edges`;
    if (lines < covered * 0.005)
        return `only ${lines} of ${covered} samples are on lines: no edges drawn`;
    return null;
}
