// Drives the page in Debian's firefox-esr over WebDriver BiDi, as a person
// drives it, and saves its pictures for tests/web/firefox_test.py to judge:
// one page load, then keys, waiting each time for the frames the page says
// it has shown (its console's "Frame N shown"), never for a while. Firefox
// gives WebGL 2 only on an X display: run it on one.
//
//     node drive_page.mjs URL PICTURES_DIR
//
// Saves, in PICTURES_DIR, the page's own downloads of its picture:
// first.png (the first view), wireframe.png (the same in wireframe),
// moved.png (wireframe off, after W) and bloom.png (bloom on); and
// console.txt, every console line as "type: text".
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [url, pictures] = process.argv.slice(2);
const WAIT_MS = 240000; // the page draws about a frame a second, fewer under load
const downloads = path.join(pictures, 'downloads');
fs.mkdirSync(downloads, {recursive: true});

const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: false,
    args: ['--width=1400', '--height=1300'],
    extraPrefsFirefox: {
        'browser.download.folderList': 2,
        'browser.download.dir': downloads,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.download.start_downloads_in_tmp_dir': false,
    },
});
const console = [];
let read = 0; // console lines already waited past
let waiters = [];
try {
    const page = await browser.newPage();
    page.setDefaultTimeout(WAIT_MS);
    page.on('console', (message) => {
        console.push(`${message.type()}: ${message.text()}`);
        for (const wake of waiters)
            wake();
    });
    page.on('pageerror', (error) => console.push(`error: ${error.message}`));

    // Waits for a console line matching `pattern` after those waited past.
    const waitFor = async (pattern, what) => {
        const deadline = Date.now() + WAIT_MS;
        for (;;) {
            for (; read < console.length; ++read)
                if (pattern.test(console[read])) {
                    ++read;
                    return;
                }
            if (Date.now() > deadline)
                throw new Error(`no ${what} on the console within ${WAIT_MS / 1000} s; it printed:\n` +
                                console.slice(-30).join('\n'));
            await new Promise((resolve) => {
                waiters.push(resolve);
                setTimeout(resolve, 1000);
            });
            waiters = [];
        }
    };
    const frames = async (count) => {
        for (let i = 0; i < count; ++i)
            await waitFor(/Frame \d+ shown/, 'frame');
    };
    // The picture as the page's screenshot key downloads it, after the next frame.
    const picture = async (name) => {
        const before = new Set(fs.readdirSync(downloads));
        await page.keyboard.press('Equal');
        await waitFor(/Saved the picture to zidevev-\d{8}-\d{6}\.png \(downloaded\)/, 'saved picture');
        const deadline = Date.now() + WAIT_MS;
        for (;;) {
            // Firefox writes FILE.part and makes an empty FILE beside it, until it is done.
            const files = fs.readdirSync(downloads);
            const saved = files.find((file) => !before.has(file) && /^zidevev-.*\.png$/.test(file) &&
                                               !files.includes(`${file}.part`) &&
                                               fs.statSync(path.join(downloads, file)).size > 0);
            if (saved) {
                fs.renameSync(path.join(downloads, saved), path.join(pictures, name));
                return;
            }
            if (Date.now() > deadline)
                throw new Error(`no download of ${name} within ${WAIT_MS / 1000} s`);
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
    };

    // The picture at the desktop window's 1280 x 960: the canvas fills the
    // viewport less the page's controls, so the viewport is made that much
    // larger, and again by what the layout's rounding left over.
    const canvasSize = () => page.evaluate(() => [canvas.width, canvas.height]);
    const fitPicture = async (width, height) => {
        let viewport = await page.evaluate(() => [innerWidth, innerHeight]);
        let size = await canvasSize();
        for (let tries = 0; size[0] !== width || size[1] !== height; ++tries) {
            if (tries === 4)
                throw new Error(`no picture of ${width} x ${height}: the canvas is ${size[0]} x ${size[1]}`);
            viewport = [viewport[0] + width - size[0], viewport[1] + height - size[1]];
            await page.setViewport({width: viewport[0], height: viewport[1]});
            // The frame after the change fits the canvas to its new box.
            await frames(2);
            size = await canvasSize();
        }
    };

    await page.goto(url);
    await frames(1);
    await fitPicture(1280, 960);
    await picture('first.png');
    await page.keyboard.press('Digit3');
    await frames(1);
    await picture('wireframe.png');
    await page.keyboard.press('Digit3');
    await page.keyboard.down('w');
    await frames(2);
    await page.keyboard.up('w');
    await frames(1);
    await picture('moved.png');
    await page.keyboard.press('Digit4');
    await frames(1);
    await picture('bloom.png');
} finally {
    fs.writeFileSync(path.join(pictures, 'console.txt'), console.join('\n') + '\n');
    await browser.close();
}
