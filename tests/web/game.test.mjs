// The game in a real browser: Debian's headless Chromium loads the built page (build/web, or
// MARSHFIRE_WEB_DIR) from a server on loopback and is played as a player plays it. Pictures of
// what it showed go to MARSHFIRE_WEB_SHOTS when that names a directory.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

import {GamePage, look, sleep} from './game-page.mjs';
import {serveSite} from './site-server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.env.MARSHFIRE_WEB_DIR ?? path.join(here, '../../build/web'));
const shots = process.env.MARSHFIRE_WEB_SHOTS;
const shot = name => (shots ? path.join(shots, name) : null);

// The game's own numbers, as its report gives them.
const PlayGame = 2;
const Ready = 1, Playing = 2, GameOver = 3;
const ScreenActive = 1;

let server, browser, profile;

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'marshfire.wasm')), `no web build in ${site}: cmake --build --preset web`);
  server = await serveSite(site);
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'marshfire-web-'));
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: 'new',
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--autoplay-policy=no-user-gesture-required', '--mute-audio'],
  });
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (profile) fs.rmSync(profile, {recursive: true, force: true});
});

// A tab of its own, with storage of its own: no test sees another's records.
async function openGame() {
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  await tab.setViewport({width: 1000, height: 900});
  const game = new GamePage(tab);
  await game.open(server.url);
  return {context, tab, game};
}

// From the title through the controls tip to a game waiting on Ready.
async function startGame(game, {dontShowTipAgain = false} = {}) {
  await game.click(320, 240);
  await game.until('the controls tip', r => r.dialogs.at(-1)?.class === 'ControlsTipDialog' &&
                                            r.dialogs.at(-1).state === ScreenActive);
  if (dontShowTipAgain) {
    await game.clickWidget("Don't show again");
    await game.until('the box checked', r => r.dialogs.at(-1).widgets.some(w => w.type === 'CheckBox' && w.checked));
  }
  await game.clickWidget('Ok');
  return game.until('a game on Ready', r => r.playMode === PlayGame && r.gameState === Ready && !r.dialogs.length);
}

// Where the gun's shot goes, and the middle of the view, away from which the mouse turns it.
const Aim = {x: 329, y: 307};
const Middle = {x: 320, y: 240};
const clamp = (v, low, high) => Math.max(low, Math.min(high, v));

// Turns the view towards the nearest moth until it is in the sight (or time runs out), as a player
// does with the mouse.
async function aim(game, ms) {
  const end = Date.now() + ms;
  let at = Middle;
  while (Date.now() < end) {
    const r = await game.report();
    const moths = r.game.targets.filter(t => t.visible).map(t => ({dx: t.screenX + 30 - Aim.x, dy: t.screenY + 25 - Aim.y}));
    moths.sort((a, b) => Math.hypot(a.dx, a.dy) - Math.hypot(b.dx, b.dy));
    const m = moths[0];
    if (m && Math.abs(m.dx) < 14 && Math.abs(m.dy) < 14) break;
    at = m ? {x: Middle.x + clamp(Math.round(m.dx * 0.8), -300, 300), y: Middle.y + clamp(Math.round(m.dy * 0.8), -220, 220)}
           : Middle;
    await game.move(at.x, at.y);
    await sleep(30);
  }
  await game.move(Middle.x, Middle.y);
  return Middle;
}

// Fires (and reloads when both shells are spent) until the rounds run out. The gun takes its time
// between shots and over a reload: a press it was not ready for is lost, and made again.
async function shootEveryRound(game) {
  let r = await game.report();
  while (r.gameState === Playing && r.game.ammunition > 0) {
    const rounds = r.game.ammunition;
    const reload = r.game.shells === 0;
    const at = reload ? Middle : await aim(game, 1500);
    await game.click(at.x, at.y, reload ? 'right' : 'left');
    const done = reload ? q => q.game.shells === 2 : q => q.game.ammunition < rounds;
    const end = Date.now() + (reload ? 1500 : 700);
    do {
      await sleep(40);
      r = await game.report();
    } while (Date.now() < end && r.gameState === Playing && !done(r));
  }
  return r;
}

test('the page shows the title, starts a game and fires, the HUD showing score and shells', async () => {
  const {context, game} = await openGame();
  try {
    console.log(`first frame ${game.firstFrameMs} ms after the page was asked for`);
    const title = await game.report();
    assert.equal(title.activeScreen, 'GameScreen');
    assert.ok(look(await game.pixels(0, 0, 640, 480)).colours > 1000, 'the title picture is on the canvas');
    await game.screenshot(shot('title.png'));

    await startGame(game);
    await game.click(320, 240);
    await game.until('playing', r => r.gameState === Playing);
    // Bottom left: the two shells, a spent one dimmed; beside them the score and the rounds. The
    // view stands still (the pointer rests in the middle), so what changes there is the shell.
    const secondShell = async () => look(await game.pixels(36, 414, 54, 462));
    await sleep(500);
    const loaded = await secondShell();
    assert.ok(loaded.colours > 20, `a shell is drawn there: ${JSON.stringify(loaded)}`);

    await game.click(Middle.x, Middle.y);
    const fired = await game.until('one shot', r => r.game.shells === 1);
    assert.equal(fired.game.ammunition, 19);
    assert.equal(fired.game.hits + fired.game.misses, 1);
    // The next ticks draw it, the next animation frame shows it.
    let spent = await secondShell();
    for (const end = Date.now() + 3000; Date.now() < end && spent.brightness >= loaded.brightness - 8;) {
      await sleep(50);
      spent = await secondShell();
    }
    await game.screenshot(shot('fired.png'));
    assert.ok(spent.brightness < loaded.brightness - 8, `the spent shell is dimmed: ${JSON.stringify({loaded, spent})}`);
    const score = look(await game.pixels(85, 405, 200, 470));
    assert.ok(score.colours > 20, `the score and rounds are drawn: ${JSON.stringify(score)}`);
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
  }
});

test('a whole Sniper game: its result and the options are kept over a reload', async () => {
  const {context, tab, game} = await openGame();
  try {
    await startGame(game, {dontShowTipAgain: true});
    await game.click(320, 240);
    await game.until('playing', r => r.gameState === Playing);
    const last = await shootEveryRound(game);
    assert.equal(last.game.ammunition, 0, 'every round was fired');
    const over = await game.until('game over', r => r.gameState === GameOver, 15000);
    assert.equal(over.game.hits + over.game.misses, 20);

    await game.click(100, 450);
    await game.until('the name entry', r => r.dialogs.at(-1)?.class === 'NameEntryDialog' &&
                                            r.dialogs.at(-1).state === ScreenActive);
    // Typed, and the rest pasted from the clipboard (Ctrl+V brings the page's paste event).
    await tab.keyboard.type('Web ');
    await context.overridePermissions(server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await tab.evaluate(() => navigator.clipboard.writeText('Ace'));
    await tab.keyboard.down('Control');
    await tab.keyboard.press('KeyV');
    await tab.keyboard.up('Control');
    await game.until('the name pasted', r => r.dialogs.at(-1)?.fieldText === 'Web Ace', 3000);
    await tab.keyboard.press('Enter');
    await game.until('the next game', r => !r.dialogs.length && r.gameState === Ready);

    await tab.reload();
    await game.open(tab.url());
    const reloaded = await game.report();
    assert.equal(reloaded.options.controlsTip, 0, 'the tip stays off');
    assert.equal(reloaded.options.lastName, 'Web Ace');
    // No tip now: the first click goes straight to a game.
    await game.click(320, 240);
    await game.until('a game without the tip', r => r.playMode === PlayGame && r.gameState === Ready &&
                                                    !r.dialogs.length);
    // Escape gives the pointer back (a game that steers by the mouse holds it); then the menu
    // button, top left. A press while the game screen still opens is not taken, so again until the
    // menu comes (it then opens over a few ticks).
    await tab.keyboard.press('Escape');
    const menuShown = r => Boolean(r.dialogs.at(-1)?.entries);
    for (let tries = 0; tries < 10 && !menuShown(await game.report()); ++tries) {
      await game.click(28, 16);
      await game.until('the menu', menuShown, 2000).catch(() => {});
    }
    await game.until('the menu', r => menuShown(r) && r.dialogs.at(-1).state === ScreenActive);
    await game.clickEntry('Top 10');
    const table = await game.until('the Top 10', r => r.dialogs.at(-1)?.class === 'TopTenDialog' &&
                                                      r.dialogs.at(-1).state === ScreenActive);
    const best = table.dialogs.at(-1).table[0];
    assert.equal(best.name, 'Web Ace');
    assert.match(best.score, /^\d+$/);
    await game.screenshot(shot('top10.png'));
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
  }
});

test('a player who came in by the keys starts play with a click, where the pointer is', async () => {
  const {context, game} = await openGame();
  try {
    // No mouse yet: the keys go through the title and the tip, and play takes the pointer.
    await game.page.keyboard.press('Space');
    await game.until('the controls tip', r => r.dialogs.at(-1)?.class === 'ControlsTipDialog' &&
                                              r.dialogs.at(-1).state === ScreenActive);
    await game.page.keyboard.press('Enter');
    await game.until('a game on Ready', r => r.playMode === PlayGame && r.gameState === Ready && !r.dialogs.length);
    await sleep(300);
    await game.click(320, 240);
    const playing = await game.until('playing after the click', r => r.gameState === Playing);
    assert.ok(playing.cursor.y > 10, `the cursor is off the window's drag rows: ${JSON.stringify(playing.cursor)}`);
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
  }
});

test('a browser that keeps nothing leaves the game playing and says so once', async () => {
  const context = await browser.createBrowserContext();
  try {
    const tab = await context.newPage();
    // As in a private window whose storage is refused.
    await tab.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {value: {open: () => { throw new Error('refused'); }}});
    });
    await tab.setViewport({width: 1000, height: 900});
    const game = new GamePage(tab);
    await game.open(server.url);
    const notice = () => tab.$eval('#notice', n => (n.hidden ? '' : n.textContent));
    assert.match(await notice(), /would not keep the game's records/);
    await startGame(game);
    await game.click(320, 240);
    await game.until('playing', r => r.gameState === Playing);
    await game.click(Middle.x, Middle.y);
    await game.until('one shot', r => r.game.shells === 1);
    assert.equal((await notice()).match(/would not keep/g).length, 1, 'said once');
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
  }
});

test('a controller with the standard layout plays: A through the title and the tip, the stick steers', async () => {
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  await tab.setViewport({width: 1000, height: 900});
  // A controller of the page's own, which the test holds and pushes as a player would.
  await tab.evaluateOnNewDocument(() => {
    const pad = {index: 0, id: 'test pad', mapping: 'standard', connected: true, axes: [0, 0, 0, 0],
                 buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
    window.testPad = {
      press(i, down) { pad.buttons[i] = {pressed: down, touched: down, value: down ? 1 : 0}; },
      axis(i, v) { pad.axes[i] = v; },
    };
    navigator.getGamepads = () => [pad, null, null, null];
  });
  const game = new GamePage(tab);
  try {
    await game.open(server.url);
    const tap = async i => {
      await tab.evaluate(i => window.testPad.press(i, true), i);
      await sleep(150);
      await tab.evaluate(i => window.testPad.press(i, false), i);
      await sleep(150);
    };
    await tap(0);
    await game.until('the controls tip', r => r.dialogs.at(-1)?.class === 'ControlsTipDialog' &&
                                              r.dialogs.at(-1).state === ScreenActive);
    await tap(0);
    await game.until('a game on Ready', r => r.playMode === PlayGame && r.gameState === Ready && !r.dialogs.length);
    await tap(0);
    // The stick pushed right turns the view the way the Right key does.
    const still = await game.until('playing', r => r.gameState === Playing);
    await tab.keyboard.down('ArrowRight');
    const keyed = await game.until('the Right key turned the view', r => r.game.camera.x !== still.game.camera.x);
    await tab.keyboard.up('ArrowRight');
    const right = Math.sign(keyed.game.camera.x - still.game.camera.x);
    await sleep(300);
    const from = (await game.report()).game.camera.x;
    await tab.evaluate(() => window.testPad.axis(0, 1));
    await game.until('the stick turned the view right', r => (r.game.camera.x - from) * right > 20);
    await tab.evaluate(() => window.testPad.axis(0, 0));
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
  }
});
