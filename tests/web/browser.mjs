// The web build played in headless Chromium as a phone: serves the built site on localhost,
// taps and drags with real touch events, and reads the game's log from the page's console.
//   node tests/web/browser.mjs SITE_DIR SHOT_DIR   (NODE_PATH names playwright-core's folder)
// Screenshots of the menu and a match go to SHOT_DIR, and of the failing step when one fails.
import { createRequire } from 'module';
import fs from 'fs';
import http from 'http';
import path from 'path';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const [siteArg, shots] = process.argv.slice(2);
const site = path.resolve(siteArg);
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
fs.mkdirSync(shots, { recursive: true });

// --- a static server for the site -------------------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml' };
const server = http.createServer((req, res) => {
  let file = path.join(site, path.normalize(decodeURIComponent(new URL(req.url, 'http://h').pathname)));
  if (!file.startsWith(site)) { res.writeHead(403); res.end(); return; }
  if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
  fs.readFile(file, (err, data) => {
    if (err) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(data);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}/`;

// --- the phone ----------------------------------------------------------------------------------
const W = 412, H = 915;
const browser = await chromium.launch({ executablePath: chromiumPath,
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-sandbox'] });

class Phone {
  static async open(name, options = {}) {
    const phone = new Phone(name);
    phone.context = await browser.newContext({ viewport: { width: W, height: H },
      deviceScaleFactor: options.ratio || 2.625, isMobile: true, hasTouch: true });
    if (options.init) await phone.context.addInitScript(options.init);
    phone.page = await phone.context.newPage();
    phone.page.on('console', (m) => phone.console(m.type(), m.text()));
    phone.page.on('pageerror', (e) => phone.console('error', 'page error: ' + e.message));
    phone.cdp = await phone.context.newCDPSession(phone.page);
    return phone;
  }
  constructor(name) { this.name = name; this.lines = []; this.errors = []; }
  console(type, text) {
    this.lines.push(text);
    if (process.env.WEB_TEST_VERBOSE) console.log(`  [${this.name} ${type}] ${text}`);
    if (type === 'error') this.errors.push(text);
  }
  async load(query = '') {
    this.lines = [];
    await this.page.goto(origin + query);
    await this.logged(/scene \d+ "menu" loading/, 60000);
  }
  // Waits for a log line matching re that came after the mark (a count of lines seen).
  async logged(re, timeout = 15000, mark = 0) {
    const end = Date.now() + timeout;
    for (;;) {
      const hit = this.lines.slice(mark).find((l) => re.test(l));
      if (hit) return hit;
      if (Date.now() > end) throw new Error(`no log line ${re} within ${timeout} ms`);
      await this.page.waitForTimeout(50);
    }
  }
  mark() { return this.lines.length; }
  // Fingers: [[x, y], ...] in CSS pixels; one CDP call moves them all at once.
  async touch(type, fingers) {
    await this.cdp.send('Input.dispatchTouchEvent', { type,
      touchPoints: type === 'touchEnd' ? [] : fingers.map(([x, y], id) => ({ x, y, id, radiusX: 8, radiusY: 8 })) });
  }
  async tap(x, y) {
    await this.touch('touchStart', [[x, y]]);
    await this.page.waitForTimeout(80);
    await this.touch('touchEnd', []);
  }
  // Several fingers dragged together from their starts to their ends over a number of steps.
  async drag(from, to, steps = 12) {
    await this.touch('touchStart', from);
    for (let i = 1; i <= steps; ++i) {
      await this.page.waitForTimeout(30);
      await this.touch('touchMove', from.map(([x, y], k) =>
        [x + (to[k][0] - x) * i / steps, y + (to[k][1] - y) * i / steps]));
    }
  }
  async release() { await this.touch('touchEnd', []); }
  async shot(file) { await this.page.screenshot({ path: path.join(shots, file) }); }
  // The screen's pixels, one per CSS pixel (RGBA), decoded by the browser from a screenshot.
  async pixels() {
    const png = (await this.page.screenshot()).toString('base64');
    const scratch = await this.context.newPage();
    const rgba = await scratch.evaluate(async ([b64, w, h]) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const g = new OffscreenCanvas(w, h).getContext('2d');
      g.drawImage(bitmap, 0, 0, w, h);
      const data = g.getImageData(0, 0, w, h).data;
      let text = '';
      for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      return btoa(text);
    }, [png, W, H]);
    await scratch.close();
    return new Screen(Buffer.from(rgba, 'base64'));
  }
  async close() { await this.context.close(); }
}

// A screenshot's pixels, addressed in CSS pixels.
class Screen {
  constructor(data) { this.data = data; }
  // The share of pixels in a box around (x, y) for which test(r, g, b) holds.
  share(x, y, half, test) {
    let hits = 0, all = 0;
    for (let py = Math.max(0, Math.round(y - half)); py < Math.min(H, y + half); ++py) {
      for (let px = Math.max(0, Math.round(x - half)); px < Math.min(W, x + half); ++px) {
        const i = 4 * (py * W + px);
        ++all;
        if (test(this.data[i], this.data[i + 1], this.data[i + 2])) ++hits;
      }
    }
    return all ? hits / all : 0;
  }
  lit() { return this.share(W / 2, H / 2, H / 2, (r, g, b) => r + g + b > 90); }
}
// The paddles' rings: the player's red-pink at the bottom, the second player's cyan at the top.
const red = (r, g, b) => r > 180 && g < 140 && b < 170 && r > b + 40;
const cyan = (r, g, b) => b > 180 && g > 150 && r < 150;

// --- the layout of the menu (fractions of the phone's screen, as the game lays it out) -------------
const at = (fx, fy) => [W * fx, H * fy];
const BUTTON = { freePlay: at(0.5, 0.574), settings: at(0.132, 0.821), language: at(0.316, 0.821),
  twoPlayers: at(0.5, 0.527), onePlayer: at(0.5, 0.449), deutsch: at(0.733, 0.314) };
const NEXT = { freeplayPanel: at(0.5, 0.70), shopPanel: at(0.743, 0.89) };
const TITLE = at(0.5, 0.19);
const PADDLE = { bottom: at(0.5, 0.842), top: at(0.5, 0.155) };

// --- the checks ---------------------------------------------------------------------------------
let failures = 0;
let current = null;
async function check(name, phone, body) {
  current = phone;
  const start = Date.now();
  try {
    await body();
    console.log(`ok   ${name} (${Date.now() - start} ms)`);
  } catch (e) {
    ++failures;
    console.log(`FAIL ${name}: ${e.message}`);
    const file = `failed-${name.replace(/[^a-z0-9]+/gi, '-')}.png`;
    await phone.shot(file).catch(() => {});
    console.log(`     screenshot: ${path.join(shots, file)}; the page's last log lines:`);
    for (const line of phone.lines.slice(-15)) console.log(`     | ${line}`);
  }
}
function expect(condition, what) { if (!condition) throw new Error(what); }

const phone = await Phone.open('phone');
await check('the menu draws', phone, async () => {
  await phone.load();
  await phone.logged(/TitleAppearEffect: word 3 appears/, 20000);
  await phone.page.waitForTimeout(800);
  await phone.shot('menu.png');
  const screen = await phone.pixels();
  // A dark starfield with the cyan title and the buttons' rings: black would be all but 0.
  expect(screen.lit() > 0.05, `only ${(100 * screen.lit()).toFixed(1)}% of the screen is lit`);
  expect(screen.share(...TITLE, 40, cyan) > 0.1, 'no cyan title at the top');
});
await check('the canvas has the device pixel ratio', phone, async () => {
  const [w, h, cw, ch] = await phone.page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height, c.clientWidth, c.clientHeight];
  });
  expect(cw === W && ch === H, `the canvas shows at ${cw}x${ch}, not the full ${W}x${H}`);
  expect(Math.abs(w - W * 2.625) <= 1 && Math.abs(h - H * 2.625) <= 1, `backing ${w}x${h} at ratio 2.625`);
});
await check('a tap on Settings opens its panel', phone, async () => {
  const mark = phone.mark();
  await phone.tap(...BUTTON.settings);
  await phone.logged(/menu: panel settingsVLG/, 5000, mark);
});
await check('the back button is the back key, twice', phone, async () => {
  const url = phone.page.url();
  let mark = phone.mark();
  await phone.page.goBack();
  await phone.logged(/menu: back to panel mainVLG/, 5000, mark);
  expect(phone.page.url() === url, `the page left for ${phone.page.url()}`);
  await phone.page.waitForTimeout(300);
  mark = phone.mark();
  await phone.tap(...BUTTON.language);
  await phone.logged(/menu: panel languageVLG/, 5000, mark);
  mark = phone.mark();
  await phone.page.goBack();  // the trap was put back
  await phone.logged(/menu: back to panel mainVLG/, 5000, mark);
  expect(phone.page.url() === url, `the second back left for ${phone.page.url()}`);
});
await check('a language chosen survives a reload', phone, async () => {
  await phone.page.waitForTimeout(300);
  let mark = phone.mark();
  await phone.tap(...BUTTON.language);
  await phone.logged(/menu: panel languageVLG/, 5000, mark);
  mark = phone.mark();
  const written = await phone.page.evaluate(() => Module.savesWritten || 0);
  await phone.tap(...BUTTON.deutsch);  // chosen, and the menu goes back to its first panel
  await phone.logged(/menu: back to panel mainVLG/, 5000, mark);
  // IndexedDB is written a moment after the store's write, asynchronously.
  await phone.page.waitForFunction((n) => (Module.savesWritten || 0) > n, written, { timeout: 10000 });
  await phone.page.reload();
  phone.lines = [];
  const line = await phone.logged(/language \w+/, 60000);
  expect(/language German/.test(line), `after the reload: "${line}"`);
  await phone.logged(/scene \d+ "menu" loading/, 30000);
});
await check('a two-player match: two fingers move both paddles at once', phone, async () => {
  await phone.page.waitForTimeout(1500);
  // Free Play walks through its set-up panels, each left by its Next, to the players' choice.
  let button = BUTTON.freePlay;
  for (let step = 0; ; ++step) {
    const mark = phone.mark();
    await phone.tap(...button);
    const panel = (await phone.logged(/menu: panel \w+/, 5000, mark)).match(/panel (\w+)/)[1];
    await phone.page.waitForTimeout(400);
    if (panel === 'playerVLG') break;
    expect(step < 4 && NEXT[panel], `free play went to the panel ${panel}`);
    button = NEXT[panel];
  }
  const mark = phone.mark();
  await phone.tap(...BUTTON.twoPlayers);
  await phone.logged(/scene \d+ "main" loading/, 10000, mark);
  await phone.page.waitForTimeout(4000);  // the countdown
  const before = await phone.pixels();
  expect(before.share(...PADDLE.bottom, 25, red) > 0.1, 'no red paddle at the bottom before the drag');
  expect(before.share(...PADDLE.top, 25, cyan) > 0.1, 'no cyan paddle at the top before the drag');
  const bottomTo = at(0.25, 0.72), topTo = at(0.75, 0.30);
  await phone.drag([PADDLE.bottom, PADDLE.top], [bottomTo, topTo]);
  await phone.page.waitForTimeout(300);
  const after = await phone.pixels();
  await phone.shot('match.png');
  await phone.release();
  expect(after.share(...bottomTo, 30, red) > 0.05, 'the red paddle did not follow its finger');
  expect(after.share(...topTo, 30, cyan) > 0.05, 'the cyan paddle did not follow its finger');
  expect(after.share(...PADDLE.bottom, 20, red) < before.share(...PADDLE.bottom, 20, red) / 2,
    'the red paddle is still where it started');
});
await check('no console errors', phone, async () => {
  expect(phone.errors.length === 0, `errors: ${phone.errors.join(' | ')}`);
});
await phone.close();

// A private window: IndexedDB refuses to open, as Firefox's private mode did. A tall ratio too.
const refused = `IDBFactory.prototype.open = function () {
  throw new DOMException('The user denied permission to access the database.', 'InvalidStateError'); };`;
const privateMode = await Phone.open('private', { init: refused, ratio: 4 });
await check('without IndexedDB the page says so and the game plays on', privateMode, async () => {
  await privateMode.load();
  await privateMode.page.waitForSelector('#notice', { state: 'visible', timeout: 10000 });
  const text = await privateMode.page.textContent('#notice');
  expect(/keeps no saves/.test(text), `the notice reads "${text}"`);
  await privateMode.shot('saves-off.png');
  await privateMode.page.waitForTimeout(1500);
  const mark = privateMode.mark();
  await privateMode.tap(...BUTTON.settings);
  await privateMode.logged(/menu: panel settingsVLG/, 5000, mark);
  expect(privateMode.errors.length === 0, `errors: ${privateMode.errors.join(' | ')}`);
});
await check('the pixel ratio is capped at 2560 pixels on the longer side', privateMode, async () => {
  const [w, h] = await privateMode.page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height];
  });
  expect(Math.abs(h - 2560) <= 1 && Math.abs(w - W * 2560 / H) <= 1, `backing ${w}x${h} at ratio 4`);
});
await check('back on the first panel quits the game and leaves the page', privateMode, async () => {
  let mark = privateMode.mark();
  await privateMode.page.goBack();  // Settings is open: back to the first panel
  await privateMode.logged(/menu: back to panel mainVLG/, 5000, mark);
  await privateMode.page.waitForTimeout(300);
  mark = privateMode.mark();
  await privateMode.page.goBack();
  await privateMode.logged(/menu: quitting/, 5000, mark);
  await privateMode.page.waitForURL('about:blank', { timeout: 5000 });
});
await privateMode.close();

await browser.close();
server.close();
console.log(failures ? `${failures} check(s) failed` : 'all checks passed');
process.exit(failures ? 1 : 0);
