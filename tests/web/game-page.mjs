// The game's page in a browser tab, seen and driven as a player does: clicks and keys on the
// canvas, and the game's own report (the play harness's fields) to know what it shows.
export class GamePage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('pageerror', e => this.errors.push(e.message));
  }

  async open(url) {
    const started = Date.now();
    await this.page.goto(url);
    await this.page.waitForFunction(() => document.getElementById('loading').hidden, {timeout: 30000});
    this.firstFrameMs = Date.now() - started;
    this.box = await (await this.page.$('#canvas')).boundingBox();
    return this;
  }

  report() { return this.page.evaluate(() => Module.report()); }

  // Waits until check(report) holds; fails with the last report otherwise.
  async until(what, check, timeoutMs = 10000) {
    const end = Date.now() + timeoutMs;
    let last;
    while (Date.now() < end) {
      last = await this.report();
      if (check(last)) return last;
      await sleep(50);
    }
    throw new Error(`${what}: not within ${timeoutMs} ms; the game reports ${JSON.stringify(brief(last))}`);
  }

  // (x, y) in the game's 640x480 picture.
  async click(x, y, button = 'left') {
    await this.page.mouse.click(this.box.x + (x + 0.5) * this.box.width / 640,
                                this.box.y + (y + 0.5) * this.box.height / 480, {button});
  }

  async move(x, y) {
    await this.page.mouse.move(this.box.x + (x + 0.5) * this.box.width / 640,
                               this.box.y + (y + 0.5) * this.box.height / 480);
  }

  async clickWidget(text) {
    const r = await this.report();
    const dialog = r.dialogs.at(-1);
    const w = dialog && dialog.widgets.find(w => w.text === text);
    if (!w) throw new Error(`no widget "${text}" in ${JSON.stringify(brief(r))}`);
    await this.click(Math.floor((w.rect[0] + w.rect[2]) / 2), Math.floor((w.rect[1] + w.rect[3]) / 2));
  }

  async clickEntry(name) {
    const r = await this.report();
    const entries = r.dialogs.at(-1).entries;
    const i = entries.findIndex(e => e.name === name);
    if (i < 0) throw new Error(`no entry "${name}" in ${JSON.stringify(entries)}`);
    const w = r.dialogs.at(-1).widgets[i + 1];
    await this.click(Math.floor((w.rect[0] + w.rect[2]) / 2), Math.floor((w.rect[1] + w.rect[3]) / 2));
  }

  // The canvas's pixels in rect [left, top, right, bottom) as RGBA bytes.
  pixels(left, top, right, bottom) {
    return this.page.evaluate((l, t, r, b) => {
      const c = document.getElementById('canvas');
      return Array.from(c.getContext('2d').getImageData(l, t, r - l, b - t).data);
    }, left, top, right, bottom);
  }

  async screenshot(file) {
    if (file) await (await this.page.$('#canvas')).screenshot({path: file});
  }
}

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

export function brief(r) {
  if (!r) return r;
  return {screen: r.activeScreen, dialogs: r.dialogs.map(d => d.class), playMode: r.playMode, state: r.gameState,
          game: r.game && {shells: r.game.shells, ammunition: r.game.ammunition, hits: r.game.hits,
                           misses: r.game.misses, score: r.game.score},
          inactive: r.inactive};
}

// How many different colours, and the mean brightness, of RGBA bytes.
export function look(rgba) {
  const colours = new Set();
  let sum = 0;
  for (let i = 0; i < rgba.length; i += 4) {
    colours.add((rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]);
    sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
  }
  return {colours: colours.size, brightness: sum / (rgba.length / 4) / 3};
}
