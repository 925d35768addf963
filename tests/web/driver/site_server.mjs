// Serves a folder's files on a port of its own on 127.0.0.1, quietly (it
// logs nothing): the page's site, as any static web host serves it.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    // Streamed compilation wants the WebAssembly type.
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
};

// Resolves to {url, close()} once it listens; `url` ends with a slash.
export function serveSite(folder) {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => {
        // The site's names need no escapes: a name with one is not found.
        const name = new URL(request.url, 'http://host').pathname;
        const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
        if (!file.startsWith(root + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        fs.readFile(file, (error, contents) => {
            if (error) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
            response.end(contents);
        });
    });
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => resolve({
            url: `http://127.0.0.1:${server.address().port}/`,
            close: () => new Promise((done) => {
                server.closeAllConnections();
                server.close(done);
            }),
        }));
    });
}
