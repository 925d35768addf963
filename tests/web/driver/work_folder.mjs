// A test's own folder under the system's temporary one, holding a
// "downloads" folder for the browser, removed when the test is done
// (however it ended): nothing is written into the project's folders.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// Runs `test({work, downloads})`, the two folders' paths, and gives its result.
export async function inWorkFolder(name, test) {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), `${name}-`));
    const downloads = path.join(work, 'downloads');
    fs.mkdirSync(downloads);
    try {
        return await test({work, downloads});
    } finally {
        fs.rmSync(work, {recursive: true, force: true});
    }
}
