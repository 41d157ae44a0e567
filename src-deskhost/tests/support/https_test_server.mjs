// Loopback HTTPS server for the host's tests (started by https_test_server.cpp).
//
//   node https_test_server.mjs --cert C --key K [--port P] [--files DIR]
//
// Prints "listening <port>" once it accepts connections. Routes:
//   GET /files/<path>                    a file under DIR (type from the extension)
//   GET /status/<code>?body=&type=&no_type   that status; Content-Type from `type`
//                                        (latin-1 text, may be empty) unless `no_type`
//   GET /bytes/<n>?type=                 n deterministic bytes (byte i = (i * 31 + 7) & 255)
//   GET /slow?chunks=&delay=&size=       a streamed body: `chunks` pieces of `size` bytes,
//                                        `delay` ms apart
//   GET /sse                             server-sent events, "data: tick N" every 100 ms, forever
//   GET /redirect?to=&status=            a redirect (302 by default) to `to`
//   GET /redirect-chain/<n>              n redirects in a row, then 200 "end of chain"
//   GET /alternate/<name>?size=          bodies "A…" (type text/a) and "B…" (type text/b) in turn
//   GET /sequence/<name>?s=200,404       the n-th request gets the n-th status (the last repeats),
//                                        body "answer <n> status <s>", type text/plain
//   *   /echo                            the request as JSON: method, url, headers, body
//   GET /hold/<name>                     no answer until /__release/<name>, then 200 "released <name>"
//   GET /__requests                      the requests seen so far, as JSON [{method, url}]
//   GET /__release/<name>                answers every request held under <name>; JSON: how many
//   GET /__seen?prefix=&count=&within=   waits (at most `within` ms) until `count` requests whose
//                                        URL starts with `prefix` were seen; JSON: true or false
//   GET /__most_at_once                  the most requests that were in progress at one time
import {createServer} from 'node:https';
import {readFile} from 'node:fs/promises';
import {extname, resolve, sep} from 'node:path';

const args = Object.fromEntries(
    process.argv.slice(2).reduce(
        (pairs, arg, i, all) => (arg.startsWith('--') ? [...pairs, [arg.slice(2), all[i + 1]]] : pairs), []),
);
const filesDir = args.files ? resolve(args.files) : null;
const seen = [];
const turns = new Map();
const held = new Map();  // name → responses waiting for their release
const seenWaiters = new Set();
let inProgress = 0;
let mostAtOnce = 0;

function countSeen(prefix) {
    return seen.filter((request) => request.url.startsWith(prefix)).length;
}

function wakeSeenWaiters() {
    for (const waiter of seenWaiters)
        waiter();
}

const typesByExtension = {
    '.js': 'application/javascript',
    '.mjs': 'application/javascript',
    '.json': 'application/json',
    '.css': 'text/css',
    '.html': 'text/html; charset=utf-8',
    '.txt': 'text/plain; charset=utf-8',
};

function deterministicBytes(n) {
    const out = Buffer.alloc(n);
    for (let i = 0; i < n; i += 1)
        out[i] = (i * 31 + 7) & 255;
    return out;
}

function send(res, status, body, type) {
    if (type !== undefined)
        res.setHeader('Content-Type', type);
    res.writeHead(status);
    res.end(body);
}

async function route(req, res, url) {
    const path = url.pathname;
    const q = url.searchParams;
    if (path === '/__requests')
        return send(res, 200, JSON.stringify(seen), 'application/json');
    if (path === '/__most_at_once')
        return send(res, 200, JSON.stringify(mostAtOnce), 'application/json');
    if (path.startsWith('/__release/')) {
        const name = path.slice('/__release/'.length);
        const waiting = held.get(name) ?? [];
        held.delete(name);
        for (const response of waiting) {
            if (!response.destroyed)
                send(response, 200, `released ${name}`, 'text/plain');
        }
        return send(res, 200, JSON.stringify(waiting.length), 'application/json');
    }
    if (path === '/__seen') {
        const prefix = q.get('prefix') ?? '/';
        const count = Number(q.get('count') ?? 1);
        const reached = await new Promise((done) => {
            const check = () => {
                if (countSeen(prefix) < count)
                    return;
                seenWaiters.delete(check);
                clearTimeout(timer);
                done(true);
            };
            const timer = setTimeout(() => {
                seenWaiters.delete(check);
                done(false);
            }, Number(q.get('within') ?? 10000));
            seenWaiters.add(check);
            check();
        });
        return send(res, 200, JSON.stringify(reached), 'application/json');
    }
    seen.push({method: req.method, url: req.url});
    inProgress += 1;
    mostAtOnce = Math.max(mostAtOnce, inProgress);
    res.on('close', () => {
        inProgress -= 1;
    });
    wakeSeenWaiters();

    if (path.startsWith('/files/') && filesDir) {
        const file = resolve(filesDir, decodeURIComponent(path.slice('/files/'.length)));
        if (!file.startsWith(filesDir + sep))
            return send(res, 403, 'outside the files folder', 'text/plain');
        try {
            const body = await readFile(file);
            return send(res, 200, body, typesByExtension[extname(file)] ?? 'application/octet-stream');
        } catch {
            return send(res, 404, 'not found', 'text/plain');
        }
    }
    if (path.startsWith('/status/')) {
        const status = Number(path.slice('/status/'.length));
        const type = q.has('no_type') ? undefined : (q.get('type') ?? 'text/plain');
        // latin1 keeps a test's non-ASCII header bytes as single bytes on the wire.
        return send(
            res, status, q.get('body') ?? '',
            type === undefined ? undefined : Buffer.from(type, 'latin1').toString('latin1'));
    }
    if (path.startsWith('/bytes/')) {
        return send(
            res, 200, deterministicBytes(Number(path.slice('/bytes/'.length))),
            q.get('type') ?? 'application/javascript');
    }
    if (path === '/slow') {
        const chunks = Number(q.get('chunks') ?? 5);
        const delay = Number(q.get('delay') ?? 100);
        const size = Number(q.get('size') ?? 16);
        res.writeHead(200, {'Content-Type': 'application/javascript'});
        for (let i = 0; i < chunks && !res.destroyed; i += 1) {
            res.write(Buffer.alloc(size, 0x61 + (i % 26)));
            await new Promise((done) => setTimeout(done, delay));
        }
        return res.end();
    }
    if (path === '/sse') {
        res.writeHead(200, {'Content-Type': 'text/event-stream', 'Cache-Control': 'no-store'});
        let n = 0;
        const timer = setInterval(() => res.write(`data: tick ${(n += 1)}\n\n`), 100);
        res.on('close', () => clearInterval(timer));
        return undefined;
    }
    if (path === '/redirect') {
        res.writeHead(Number(q.get('status') ?? 302), {Location: q.get('to') ?? '/'});
        return res.end();
    }
    if (path.startsWith('/hold/')) {
        const name = path.slice('/hold/'.length);
        held.set(name, [...(held.get(name) ?? []), res]);
        return undefined;
    }
    if (path.startsWith('/redirect-chain/')) {
        const left = Number(path.slice('/redirect-chain/'.length));
        if (left <= 0)
            return send(res, 200, 'end of chain', 'text/plain');
        res.writeHead(302, {Location: `/redirect-chain/${left - 1}`});
        return res.end();
    }
    if (path.startsWith('/alternate/')) {
        const turn = turns.get(path) ?? 0;
        turns.set(path, turn + 1);
        const letter = turn % 2 === 0 ? 'A' : 'B';
        return send(res, 200, letter.repeat(Number(q.get('size') ?? 1024)), `text/${letter.toLowerCase()}`);
    }
    if (path.startsWith('/sequence/')) {
    const statuses = (q.get('s') ?? '200').split(',').map(Number);
    const turn = turns.get(path) ?? 0;
    turns.set(path, turn + 1);
    const status = statuses[Math.min(turn, statuses.length - 1)];
    return send(res, status, `answer ${turn + 1} status ${status}`, 'text/plain');
  }
  if (path === '/echo') {
        const parts = [];
        for await (const part of req)
            parts.push(part);
        return send(
            res, 200,
            JSON.stringify(
                {method: req.method, url: req.url, headers: req.headers, body: Buffer.concat(parts).toString('utf8')}),
            'application/json');
    }
    return send(res, 404, 'no such route', 'text/plain');
}

const [cert, key] = await Promise.all([readFile(args.cert), readFile(args.key)]);
const server = createServer({cert, key}, (req, res) => {
    route(req, res, new URL(req.url, 'https://loopback')).catch((err) => {
        if (!res.headersSent)
            send(res, 500, String(err), 'text/plain');
        else
            res.destroy();
    });
});
server.keepAliveTimeout = 1000;
server.listen(Number(args.port ?? 0), '127.0.0.1', () => {
    process.stdout.write(`listening ${server.address().port}\n`);
});
const stop = () => {
    server.close();
    server.closeAllConnections();
    process.exit(0);
};
process.on('SIGTERM', stop);
// The test binary holds the other end of stdin: when it dies, so does the server.
process.stdin.on('end', stop);
process.stdin.resume();
process.on('SIGINT', stop);
