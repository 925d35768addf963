// The checks both browsers' tests make on a page opened on the first view,
// in order, each on what the one before left.
import assert from 'node:assert/strict';

import {CHANGED, DESKTOP_PICTURE, FIRST_VIEW_TOLERANCE, SMALL_PICTURE} from './driver/constants.mjs';
import {rmse, wireframeFailure} from './driver/pictures.mjs';

export const EDGE_LINES_WORD = "This browser has no WEBGL_polygon_mode: wireframe draws each mesh's edges as lines";

// The first view, drawn at the desktop window's size, matches the desktop's
// screenshot of it (`desktopView`, a promise of its file) within the
// measured tolerance; wireframe (3) shows the scene's edges, then goes off.
export async function checkFirstViewAndWireframe(page, desktopView, how) {
    await page.firstFrame();
    await page.fitPicture(...DESKTOP_PICTURE);
    const first = await page.picture();
    const difference = await rmse(first, await desktopView);
    console.log(`first view: RMSE ${difference.toFixed(5)} against the desktop's --screenshot`);
    assert.ok(difference < FIRST_VIEW_TOLERANCE, `the first view differs by ${difference}`);
    await page.input(() => page.key('3'));
    const failure = await wireframeFailure(first, await page.picture());
    assert.equal(failure, null, `wireframe ${how}: ${failure}`);
    await page.input(() => page.key('3'));
}

// The picture made smaller for the checks that compare the page's pictures
// alone, and drawn at that size: its picture.
export async function smallerPicture(page) {
    await page.fitPicture(...SMALL_PICTURE);
    return await page.picture();
}

// W held moves the camera; the bloom key (4) changes the picture. Gives the
// picture with bloom.
export async function checkFlightAndBloom(page, before) {
    await page.act(() => page.keyDown('w'));
    await page.framesAfterInput(2);
    await page.input(() => page.keyUp('w'));
    const moved = await page.picture();
    assert.ok(await rmse(before, moved) > CHANGED, 'W moved nothing');
    await page.input(() => page.key('4'));
    const bloom = await page.picture();
    const difference = await rmse(moved, bloom);
    console.log(`bloom: RMSE ${difference.toFixed(5)} against the picture without it`);
    assert.ok(difference > CHANGED, 'the bloom key changed nothing');
    return bloom;
}
