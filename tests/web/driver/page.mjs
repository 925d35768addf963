// The page's tests drive the page as a person does, in Debian's Chromium
// (headless, WebGL 2 by SwiftShader, over the DevTools protocol) or in
// Debian's firefox-esr (over WebDriver BiDi; it gives WebGL 2 only on an X
// display, so its test runs under tools/with-virtual-display.sh), both
// through puppeteer-core (tools/ensure-page-driver.sh installs it into
// tests/web/node_modules). A test waits for what the page prints on its
// console, never for a while: with --log-frames in its query the page
// prints "Frame N shown" as each frame is shown.
//
//     import {Page} from './driver/page.mjs';
//     import {inWorkFolder} from './driver/work_folder.mjs';
//
//     await inWorkFolder('my-test', async (work) => {  // a folder, removed after
//         const page = await Page.launch('chromium', {site, work});
//         try {
//             await page.open('--set&spinSpeed=0&--log-frames');  // index.html?QUERY
//             await page.firstFrame();                // the program runs: keys reach it
//             await page.input(() => page.key('4'));  // an input, and a frame drawn with it
//             const png = await page.picture();       // the picture the page downloads (=)
//             await page.key('r');                    // an input that prints a line:
//             await page.waitFor(/^recording\.\.\.$/, 'the recording started');
//         } finally {
//             await page.close();
//         }
//         assert.deepEqual(page.faults(), []);        // no error or warning on the console
//     });
//
// Every wait waits past the console lines before the one it waited for,
// frame waits too: wait for the line an input prints before waiting for
// frames after it, as above. One browser serves several loads (open()
// again, in the same tab); one load may hold several checks where a fault
// of one cannot hide in another. Everything waits up to WAIT_MS and then
// fails naming what did not come. Pictures are compared by pictures.mjs,
// the desktop is run by desktop.mjs, shared numbers are in constants.mjs.
import fs from 'node:fs';
import path from 'node:path';

import {WAIT_MS} from './constants.mjs';
import {serveSite} from './site_server.mjs';

const puppeteer = await import('puppeteer-core').then((module) => module.default, (missing) => {
    throw new Error(`puppeteer-core is not installed: run tools/ensure-page-driver.sh (${missing.message})`);
});

const FRAME_LINE = /^Frame (\d+) shown$/;

const LAUNCH = {
    chromium: ({profile, downloads, args, window}) => ({
        browser: 'chrome',
        userDataDir: profile,
        executablePath: '/usr/bin/chromium',
        headless: true,
        defaultViewport: null,
        args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', `--window-size=${window.join(',')}`,
               // Chromium's sandbox refuses to run as root.
               ...(process.getuid() === 0 ? ['--no-sandbox'] : []), ...args],
        downloadBehavior: {policy: 'allow', downloadPath: downloads},
    }),
    firefox: ({profile, downloads, args, window}) => ({
        browser: 'firefox',
        userDataDir: profile,
        executablePath: '/usr/bin/firefox-esr',
        headless: false,
        defaultViewport: null,
        args: [`--width=${window[0]}`, `--height=${window[1]}`, ...args],
        extraPrefsFirefox: {
            'browser.download.folderList': 2,
            'browser.download.dir': downloads,
            'browser.download.useDownloadDir': true,
            'browser.download.always_ask_before_handling_new_types': false,
            'browser.download.start_downloads_in_tmp_dir': false,
        },
    }),
};

export class Page {
    // Starts `kind` ('chromium' or 'firefox') with one tab, and serves `site`
    // to it. The browser keeps its profile in `work`/profile and its
    // downloads in `work`/downloads (work_folder.mjs makes `work` and
    // removes it); `args` are more of its command line, `window` is the
    // window's size.
    static async launch(kind, {site, work, args = [], window = [1400, 1300]}) {
        const profile = path.join(work, 'profile');
        const downloads = path.join(work, 'downloads');
        fs.mkdirSync(profile);
        fs.mkdirSync(downloads);
        const server = await serveSite(site);
        let browser;
        try {
            browser = await puppeteer.launch({...LAUNCH[kind]({profile, downloads, args, window}),
                                              protocolTimeout: WAIT_MS});
            const [tab] = await browser.pages();
            return new Page(kind, server, browser, tab || await browser.newPage(), downloads);
        } catch (failure) {
            await browser?.close();
            await server.close();
            throw failure;
        }
    }

    constructor(kind, server, browser, tab, downloads) {
        this.kind = kind;
        this.server = server;
        this.browser = browser;
        this.tab = tab;
        this.downloads = downloads;
        // Every line so far: {type, text, time}, `time` when it came (Date.now());
        // an uncaught exception's type is 'pageerror'.
        this.console = [];
        this.read = 0;     // lines already waited past
        this.lastShown = 0; // the number of the last frame said shown by the page last opened
        this.taken = 0;    // downloads moved out of the folder
        this.wakers = [];
        tab.setDefaultTimeout(WAIT_MS);
        tab.on('console', (message) => this.#note(message.type(), message.text()));
        tab.on('pageerror', (error) => this.#note('pageerror', error.message));
    }

    #note(type, text) {
        this.console.push({type, text, time: Date.now()});
        const shown = FRAME_LINE.exec(text);
        if (shown)
            this.lastShown = Number(shown[1]);
        const wakers = this.wakers;
        this.wakers = [];
        for (const wake of wakers)
            wake();
    }

    // Ends the browser and the server. The browser's processes are killed,
    // all of its process group at once (so that none writes to its profile
    // after): nothing of them is kept, and Firefox's own way out takes seconds.
    async close() {
        const running = this.browser.process();
        if (running && running.exitCode === null && running.signalCode === null) {
            const ended = new Promise((resolve) => running.once('exit', resolve));
            process.kill(-running.pid, 'SIGKILL');
            await ended;
        }
        await this.browser.close();
        await this.server.close();
    }

    // Loads index.html?`query` in the tab; the lines of the page before are let by.
    async open(query) {
        this.read = this.console.length;
        this.lastShown = 0;
        await this.tab.goto(`${this.server.url}index.html?${query}`);
    }

    // Runs `source` (a function's text, or a function) in each page opened
    // from now on, before the page's own scripts.
    async beforeEachLoad(source) {
        await this.tab.evaluateOnNewDocument(source);
    }

    // The last lines printed, for a failure's words: the frames' lines counted, not listed.
    #printed() {
        const said = this.lines().filter((text) => !FRAME_LINE.test(text));
        return `the last frame said shown was ${this.lastShown}, and the last of its other lines:\n` +
               said.slice(-30).join('\n');
    }

    // The text of every line so far.
    lines() {
        return this.console.map((line) => line.text);
    }

    // The console's errors and warnings (WebGL's complaints are warnings),
    // failed assertions and uncaught exceptions; the page's own lines are logs.
    faults() {
        return this.#linesOf(['error', 'warn', 'assert', 'pageerror']);
    }

    // The faults but the warnings.
    errors() {
        return this.#linesOf(['error', 'assert', 'pageerror']);
    }

    #linesOf(types) {
        return this.console.filter((line) => types.includes(line.type)).map((line) => `${line.type}: ${line.text}`);
    }

    // Waits for the first line after those waited past for which `test`
    // gives something, and gives that.
    async #waitForLine(test, what) {
        const deadline = Date.now() + WAIT_MS;
        for (;;) {
            for (; this.read < this.console.length; ++this.read) {
                const found = test(this.console[this.read].text);
                if (found) {
                    ++this.read;
                    return found;
                }
            }
            const left = deadline - Date.now();
            if (left <= 0)
                throw new Error(`no ${what} on the console within ${WAIT_MS / 1000} s; ${this.#printed()}`);
            await new Promise((resolve) => {
                const timer = setTimeout(resolve, left);
                this.wakers.push(() => {
                    clearTimeout(timer);
                    resolve();
                });
            });
        }
    }

    // Waits for a console line matching `pattern` after those waited past;
    // gives its match. Every wait waits past the lines before the one it
    // waited for, frame waits too: wait for a line an input prints before
    // waiting for frames after the input.
    waitFor(pattern, what) {
        return this.#waitForLine((text) => pattern.exec(text), what);
    }

    // Waits for the first frame of the page last opened: a key sent before
    // the program runs reaches nothing.
    async firstFrame() {
        await this.waitFor(/^Frame 1 shown$/, 'first frame');
    }

    // Waits until `count` more frames are shown.
    async frames(count) {
        for (let i = 0; i < count; ++i)
            await this.waitFor(FRAME_LINE, 'frame');
    }

    // Runs `input` (a function sending keys, clicks, touches) and notes the
    // last frame shown once the page has taken it, for framesAfterInput: the
    // browser answers an input once the page has handled it (a motion, at
    // the latest before the next frame), and a script run after it in the
    // page answers after the console lines printed before it have come.
    async act(input) {
        await input();
        await this.script(() => 0);
        this.inputTaken = this.lastShown;
    }

    // Waits until `count` frames have been drawn with the input of the last
    // act() taken: each frame shown after it was taken gathered it.
    async framesAfterInput(count) {
        const target = this.inputTaken + count;
        await this.#waitForLine((text) => {
            const shown = FRAME_LINE.exec(text);
            return shown && Number(shown[1]) >= target;
        }, `frame ${target}`);
    }

    // An input, and `count` frames drawn with it.
    async input(action, count = 1) {
        await this.act(action);
        await this.framesAfterInput(count);
    }

    // Runs a function (or an expression's text) in the page: its result.
    script(code, ...args) {
        return this.tab.evaluate(code, ...args);
    }

    // Waits until a function (or an expression's text) holds in the page,
    // tried at each of the page's animation frames.
    async until(condition, what, ...args) {
        try {
            await this.tab.waitForFunction(condition, {timeout: WAIT_MS}, ...args);
        } catch (failure) {
            throw new Error(`${what}: not within ${WAIT_MS / 1000} s (${failure.message})`);
        }
    }

    // Waits for frames until a function (or an expression's text) holds after one.
    async framesUntil(condition, what) {
        const deadline = Date.now() + WAIT_MS;
        while (!await this.script(condition)) {
            if (Date.now() > deadline)
                throw new Error(`${what}: not within ${WAIT_MS / 1000} s`);
            await this.frames(1);
        }
    }

    // A key pressed and released, as puppeteer names it ('4', 'w', 'Enter',
    // 'End'); with `modifier` ('Control') held around it.
    async key(key, modifier) {
        if (modifier)
            await this.tab.keyboard.down(modifier);
        await this.tab.keyboard.press(key);
        if (modifier)
            await this.tab.keyboard.up(modifier);
    }

    async keyDown(key) {
        await this.tab.keyboard.down(key);
    }

    async keyUp(key) {
        await this.tab.keyboard.up(key);
    }

    // Characters typed, one key each.
    async type(text) {
        await this.tab.keyboard.type(text);
    }

    // The centre of the element `selector`, in CSS pixels of the viewport.
    centre(selector) {
        return this.script((chosen) => {
            const box = document.querySelector(chosen).getBoundingClientRect();
            return [box.left + box.width / 2, box.top + box.height / 2];
        }, selector);
    }

    async click(selector) {
        await this.tab.click(selector);
    }

    // A click at (`x`, `y`) of the viewport, in CSS pixels: the pointer
    // moved there, then its button pressed and released, each in turn.
    async clickAt(x, y) {
        await this.tab.mouse.move(x, y);
        await this.tab.mouse.down();
        await this.tab.mouse.up();
    }

    // A click at (`x`, `y`) of the picture, in its CSS pixels (the window's units).
    async clickPicture(x, y) {
        const [left, top] = await this.script(() => {
            const box = canvas.getBoundingClientRect();
            return [box.left, box.top];
        });
        await this.clickAt(left + x, top + y);
    }

    // The mouse moved to (`x`, `y`) of the viewport.
    async mouseTo(x, y) {
        await this.tab.mouse.move(x, y);
    }

    // Chooses `file` in the file field `selector`.
    async chooseFile(selector, file) {
        const field = await this.tab.$(selector);
        await field.uploadFile(file);
        await field.dispose();
    }

    // The files in the downloads folder now: a later download() looks past them.
    downloadsNow() {
        return new Set(fs.readdirSync(this.downloads));
    }

    // Waits for a finished download whose name matches and that was not in
    // `before`, and moves it aside, into the folder's "taken": a later
    // download of the same name (two pictures in one second) would otherwise
    // be saved under another name by the browser. Gives its path.
    async download(namePattern, before) {
        const deadline = Date.now() + WAIT_MS;
        for (;;) {
            // Chromium writes FILE.crdownload and names it FILE when done;
            // Firefox writes FILE.part and makes an empty FILE beside it until then.
            const files = fs.readdirSync(this.downloads);
            const done = files.find((file) => !before.has(file) && namePattern.test(file) &&
                                              !files.includes(`${file}.part`) &&
                                              fs.statSync(path.join(this.downloads, file)).size > 0);
            if (done) {
                const kept = path.join(this.downloads, 'taken', `${++this.taken}-${done}`);
                fs.mkdirSync(path.dirname(kept), {recursive: true});
                fs.renameSync(path.join(this.downloads, done), kept);
                return kept;
            }
            if (Date.now() > deadline)
                throw new Error(`no download named ${namePattern} within ${WAIT_MS / 1000} s`);
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
    }

    // The picture as the page's screenshot key (=) downloads it, after the next frame.
    async picture() {
        const before = this.downloadsNow();
        await this.key('=');
        await this.waitFor(/^Saved the picture to zidevev-\d{8}-\d{6}\.png \(downloaded\)$/, 'saved picture');
        return await this.download(/^zidevev-\d{8}-\d{6}\.png$/, before);
    }

    // The viewport of a screen `width` x `height` CSS pixels at `ratio`
    // pixels each, with touch or without (Chromium alone emulates touch).
    async emulate(width, height, ratio, touch = false) {
        if (this.kind !== 'chromium') {
            if (touch)
                throw new Error(`${this.kind} is not driven with touch`);
            await this.tab.setViewport({width, height, deviceScaleFactor: ratio});
            return;
        }
        // Through the protocol itself: puppeteer's setViewport reloads the
        // page when touch comes or goes.
        this.devtools ??= await this.tab.createCDPSession();
        await this.devtools.send('Emulation.setDeviceMetricsOverride',
                                 {width, height, deviceScaleFactor: ratio, mobile: touch});
        await this.devtools.send('Emulation.setTouchEmulationEnabled', {enabled: touch, maxTouchPoints: touch ? 5 : 1});
    }

    // Makes the viewport as large as the page needs for a picture of
    // `width` x `height` CSS pixels, one pixel each, and waits for a frame
    // drawn at that size at a render scale of 1: the canvas fills the viewport less the page's
    // controls, so the viewport is made larger by them, and again by what
    // the layout's rounding left over.
    async fitPicture(width, height) {
        const sizes = () => this.script(() => [innerWidth, innerHeight, canvas.clientWidth, canvas.clientHeight]);
        for (let tries = 0; ; ++tries) {
            const [innerWidth, innerHeight, canvasWidth, canvasHeight] = await sizes();
            if (canvasWidth === width && canvasHeight === height)
                break;
            if (tries === 10)
                throw new Error(`no picture of ${width} x ${height}: the canvas is ${canvasWidth} x ${canvasHeight}`);
            await this.emulate(innerWidth + width - canvasWidth, innerHeight + height - canvasHeight, 1);
        }
        await this.framesUntil(`canvas.width == ${width} && canvas.height == ${height}`,
                               `a picture of ${width} x ${height}`);
    }

    // Touch, at CSS pixels of the viewport: one finger put down, moved, lifted.
    async touchStart(x, y) {
        await this.tab.touchscreen.touchStart(x, y);
    }

    async touchMove(x, y) {
        await this.tab.touchscreen.touchMove(x, y);
    }

    async touchEnd() {
        await this.tab.touchscreen.touchEnd();
    }

    // One finger put down at `start`, moved to `end` in `steps` and lifted.
    async drag([x0, y0], [x1, y1], steps = 5) {
        await this.touchStart(x0, y0);
        for (let step = 1; step <= steps; ++step)
            await this.touchMove(x0 + (x1 - x0) * step / steps, y0 + (y1 - y0) * step / steps);
        await this.touchEnd();
    }

    // A finger's tap on the middle of the element `selector`.
    async tap(selector) {
        const [x, y] = await this.centre(selector);
        await this.touchStart(x, y);
        await this.touchEnd();
    }
}
