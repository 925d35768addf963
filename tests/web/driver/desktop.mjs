// The desktop program, run on a virtual X display of its own, for the
// pictures and files the page's are compared with.
import path from 'node:path';

import {ROOT} from './constants.mjs';
import {run} from './run.mjs';

// Resolves to {status, output}: its status and everything it printed.
export async function runDesktop(program, args) {
    const done = await run(path.join(ROOT, 'tools', 'with-virtual-display.sh'), [program, ...args], {cwd: ROOT});
    return {status: done.status, output: done.failure + done.stdout + done.stderr};
}

// The desktop's screenshot of one frame into `picture`, the crates held
// still, with more arguments (a view, a demo); fails unless it drew it.
export async function desktopPicture(program, picture, ...args) {
    const {status, output} = await runDesktop(program, ['--screenshot', picture, '--frames', '1',
                                                        '--set', 'spinSpeed=0', ...args]);
    if (status !== 0)
        throw new Error(`the desktop drew no picture: ${output}`);
    return output;
}
