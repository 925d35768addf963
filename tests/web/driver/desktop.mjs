// The desktop program, run on a virtual X display of its own, for the
// pictures and files the page's are compared with.
import path from 'node:path';

import {ROOT} from './constants.mjs';
import {awaitedLater, run} from './run.mjs';

// Resolves to {status, output}: its status and everything it printed.
export async function runDesktop(program, args) {
    const done = await run(path.join(ROOT, 'tools', 'with-virtual-display.sh'), [program, ...args], {cwd: ROOT});
    return {status: done.status, output: done.failure + done.stdout + done.stderr};
}

// The desktop's screenshot of one frame into `picture`, the crates held
// still, with more arguments (a view); resolves to `picture` once drawn,
// fails unless it was. Start it while the browser starts; await it when
// the picture is needed.
export function desktopPicture(program, picture, ...args) {
    return awaitedLater(runDesktop(program, ['--screenshot', picture, '--frames', '1', '--set', 'spinSpeed=0', ...args])
        .then(({status, output}) => {
            if (status !== 0)
                throw new Error(`the desktop drew no picture: ${output}`);
            return picture;
        }));
}
