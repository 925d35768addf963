// Runs a program to its end: resolves to its status (null when a signal or
// the time limit ended it), its standard output and its standard error,
// and never rejects, so that a run started early can be awaited late.
import {execFile} from 'node:child_process';

import {WAIT_MS} from './constants.mjs';

export function run(program, args, {cwd, binary = false, timeout = WAIT_MS} = {}) {
    return new Promise((resolve) => {
        execFile(program, args, {cwd, timeout, maxBuffer: 1 << 30, encoding: binary ? 'buffer' : 'utf8'},
                 (error, stdout, stderr) => resolve({
                     status: error ? (typeof error.code === 'number' ? error.code : null) : 0,
                     stdout, stderr: String(stderr),
                     failure: error ? `${program} ${args.join(' ')}: ${error.message}` : '',
                 }));
    });
}

// The same, failing with the run's words unless it succeeded.
export async function runOk(program, args, options) {
    const done = await run(program, args, options);
    if (done.status !== 0)
        throw new Error(`${done.failure}\n${done.stderr}`);
    return done;
}

// Gives `promise`, to be awaited later, after other work: should it fail
// before, its failure waits there instead of ending the test at once as an
// unhandled one (with another's words).
export function awaitedLater(promise) {
    promise.catch(() => {});
    return promise;
}
