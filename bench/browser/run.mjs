// The web build against the native one on this machine, in one run: a tick of play and a full scene
// drawing (marshfire-bench-play natively and in headless Chromium), the time from asking for the
// page to its first frame on loopback, and what a player downloads, compressed.
//
//   node bench/browser/run.mjs [WEB_DIR [NATIVE_BENCH [DATA_DIR]]]
// defaults: build/web, build/release/bench/browser/marshfire-bench-play, build/release/data.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import zlib from 'node:zlib';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const web = path.resolve(process.argv[2] ?? path.join(root, 'build/web'));
const native = path.resolve(process.argv[3] ?? path.join(root, 'build/release/bench/browser/marshfire-bench-play'));
const data = path.resolve(process.argv[4] ?? path.join(root, 'build/release/data'));
const tests = path.join(root, 'tests/web');
const {default: puppeteer} =
    await import(pathToFileURL(path.join(tests, 'node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js')));
const {serveSite} = await import(pathToFileURL(path.join(tests, 'site-server.mjs')));

const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const server = await serveSite(web);
const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: 'new',
                                        args: ['--no-sandbox', '--disable-gpu', '--mute-audio']});
try {
  const inBrowser = async query => {
    const context = await browser.createBrowserContext();
    const tab = await context.newPage();
    await tab.goto(server.url + 'bench.html' + query);
    await tab.waitForFunction(() => window.benchResult, {timeout: 120000});
    const r = await tab.evaluate(() => window.benchResult);
    await context.close();
    return r;
  };
  const natively = rows => JSON.parse(execFileSync(native, [data, ...(rows ? [rows] : [])], {encoding: 'utf8'}));

  const results = [natively(), natively('sse41'), natively('plain'), await inBrowser(''), await inBrowser('?rows=plain')];
  const where = ['native', 'native', 'native', 'browser', 'browser'];
  console.log('where    rows    tick still  tick turning  full scene   (ms per call)');
  results.forEach((r, i) => console.log(`${where[i].padEnd(8)} ${r.rows.padEnd(7)} ${r.tickStillMs.toFixed(4).padStart(10)}` +
                                        `  ${r.tickTurningMs.toFixed(4).padStart(12)}  ${r.fullSceneMs.toFixed(4).padStart(10)}`));
  const [, sse, , simd] = results;
  console.log(`browser SIMD / native SSE4.1: tick still ${(simd.tickStillMs / sse.tickStillMs).toFixed(2)}x, ` +
              `tick turning ${(simd.tickTurningMs / sse.tickTurningMs).toFixed(2)}x, ` +
              `full scene ${(simd.fullSceneMs / sse.fullSceneMs).toFixed(2)}x`);

  // From asking for the page to the first frame painted, with nothing cached.
  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.createBrowserContext();
    const tab = await context.newPage();
    await tab.goto(server.url);
    await tab.waitForFunction(() => window.Module && Module.page && Module.page.firstFrame, {timeout: 60000});
    firsts.push(await tab.evaluate(() => Module.page.firstFrame));
    await context.close();
  }
  console.log(`first frame: ${median(firsts).toFixed(0)} ms after the page was asked for (median of 5: ${firsts.map(Math.round).join(', ')})`);

  // What a player downloads: the page, the program, the data and the tunes, each compressed as a
  // server would send it.
  const files = ['index.html', 'page.css', 'page.js', 'marshfire.js', 'marshfire.wasm', 'marshfire-data.js', 'marshfire.data',
                 ...fs.readdirSync(path.join(web, 'music')).map(f => 'music/' + f)];
  let raw = 0, packed = 0;
  const sizes = files.map(f => {
    const body = fs.readFileSync(path.join(web, f));
    const z = f.endsWith('.ogg') ? body.length : zlib.gzipSync(body, {level: 9}).length;
    raw += body.length;
    packed += z;
    return `${f} ${(z / 1e6).toFixed(2)}`;
  });
  console.log(`download: ${(packed / 1e6).toFixed(1)} MB compressed (${(raw / 1e6).toFixed(1)} MB as stored); MB each: ${sizes.join(', ')}`);
} finally {
  await browser.close();
  await server.close();
}
