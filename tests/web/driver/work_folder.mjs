// A test's own folder under the system's temporary one, for its files and
// its browser's (Page.launch), removed when the test is done (however it
// ended): nothing is written into the project's folders, nor left behind.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// Runs `test(work)`, the folder's path, and gives its result.
export async function inWorkFolder(name, test) {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), `${name}-`));
    try {
        return await test(work);
    } finally {
        fs.rmSync(work, {recursive: true, force: true, maxRetries: 5});
    }
}
