// What the browser suites share: work folders (the samples, generated projects), qxhost serve
// started in one, the page in headless Chromium, a step that waits until the page shows what
// the session did, and the screenshots docs/pictures keeps: each suite takes them as it goes and
// ends by comparing them with the committed ones byte for byte. QX_SCREENSHOTS=DIR writes them
// there instead, with the record of what rendered them (scripts/pictures makes docs/pictures so).
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import assert from "node:assert/strict";
import { chromium } from "playwright-core";

export const qxhost = process.env.QXHOST;
const examples = path.join(process.env.QX_SOURCE_DIR, "examples");
const committed = path.join(process.env.QX_SOURCE_DIR, "docs", "pictures");
const making = Boolean(process.env.QX_SCREENSHOTS);
const shots = making ? path.resolve(process.env.QX_SCREENSHOTS) : fs.mkdtempSync(path.join(os.tmpdir(), "qxshots-"));
// The browser sees the fonts of this file alone, rendered one way.
const fontConfig = path.join(process.env.QX_SOURCE_DIR, "tests", "browser", "fonts.conf");
const fontPackages = ["fonts-wqy-microhei", "fonts-dejavu-core"];
const recordName = "browser-pictures.txt";
export const seed = { ...process.env, QXHOST_GUID_SEED: "2112" };

export function workFolder() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "qxserve-"));
  for (const name of ["substation-bill.tqd9", "substation-estimate.gsp9", "assist", "reference"]) {
    fs.cpSync(path.join(examples, name), path.join(folder, name), { recursive: true });
  }
  return folder;
}

// A work folder with a generated project: bill.tqd9 linked to estimate.gsp9, whose building
// quantity tab lists `rows` rows (YT100000, YT100003, ..., or the other way with `reversed`).
export function generatedFolder(rows, { reversed = false } = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "qxlarge-"));
  const made = spawnSync(process.env.QX_MAKE_PROJECTS,
    [folder, String(rows), String(rows), "3", ...(reversed ? ["--reversed"] : [])], { env: seed, encoding: "utf8" });
  if (made.status !== 0) throw new Error(made.stderr);
  fs.cpSync(path.join(examples, "assist"), path.join(folder, "assist"), { recursive: true });
  return folder;
}

// Starts qxhost serve in `folder`; resolves with the process and the printed URL. With
// `limitKiB`, files larger than that cannot be written.
export function serve(folder, extra = [], limitKiB = 0, bill = "substation-bill.tqd9") {
  const args = ["--assist-dir", "assist", "serve", bill, ...extra];
  const [program, programArgs] = limitKiB
    ? ["bash", ["-c", `ulimit -f ${limitKiB} && exec "$0" "$@"`, qxhost, ...args]]
    : [qxhost, args];
  // A coverage build's counters of a limited run go into the work folder: cut off at the limit,
  // they would spoil the build's.
  const env = limitKiB ? { ...seed, GCOV_PREFIX: path.resolve(folder, "counters") } : seed;
  const child = spawn(program, programArgs, { cwd: folder, env, stdio: ["ignore", "pipe", "pipe"] });
  let printed = "";
  child.stderr.on("data", (data) => { printed += data; });
  const exited = new Promise((resolve) => child.on("exit", (code) => resolve(code)));
  const url = new Promise((resolve, reject) => {
    child.stdout.on("data", (data) => {
      printed += data;
      const found = printed.match(/http:\/\/127\.0\.0\.1:\d+\/\?token=[0-9a-f]+/);
      if (found) resolve(found[0]);
    });
    child.on("exit", () => reject(new Error("qxhost serve ended:\n" + printed)));
  });
  return { child, exited, url, output: () => printed };
}

export async function browse(url, viewport = { width: 1560, height: 880 }) {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM,
    env: { ...process.env, FONTCONFIG_FILE: fontConfig },
    // Nothing but the loopback server is reachable here: the browser's own services stay off.
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--disable-features=Translate,MediaRouter,OptimizationHints", "--metrics-recording-only",
      "--no-default-browser-check", "--no-first-run", "--disable-gpu", "--disable-dev-shm-usage"],
  });
  const page = await browser.newPage({ viewport, deviceScaleFactor: 1, acceptDownloads: true });
  page.on("pageerror", (error) => { throw error; });
  await page.goto(url);
  // Drawn, and laid out for the viewport.
  await page.waitForFunction(() => document.body.dataset.version !== "0" &&
    document.body.dataset.busy === "0" && document.body.dataset.viewport);
  return { browser, page };
}

// Does something on the page and waits until the session has run it and the page shows it.
export async function step(page, what) {
  const before = Number(await page.evaluate(() => document.body.dataset.version));
  await what();
  await page.waitForFunction((v) => Number(document.body.dataset.version) > v &&
    document.body.dataset.busy === "0", before, { timeout: 20000 });
}

export const main = "#main-window";
export const inner = '.dialog[data-inner="1"]';
export const rowOf = (where, value) => `${where} g.row:has(svg.cell[data-value="${value}"])`;

export async function headerCount(page) {
  const text = await page.locator(`${main} text.header-title`).textContent();
  return Number(text.match(/(\d+)条/)[1]);
}

// A screenshot for docs/pictures: the viewport with no caret and no animation, as it stands.
export async function shoot(page, name) {
  await page.screenshot({ path: path.join(shots, name), caret: "hide", animations: "disabled", scale: "css" });
}

// What renders the screenshots: the browser's version and the fonts' packages.
function renderedBy() {
  const version = spawnSync(process.env.CHROMIUM, ["--version"], { encoding: "utf8" }).stdout.trim();
  const fonts = spawnSync("dpkg-query", ["-W", "-f", "${Package} ${Version}\n", ...fontPackages], { encoding: "utf8" }).stdout;
  return `${version}\n${fonts}`;
}

const recordHead = "# What rendered the browser-*.png pictures (scripts/pictures); the browser suites compare\n" +
  "# their screenshots with them byte for byte where the same browser and fonts render them.\n";

// The suite's last test: the screenshots it took are the committed pictures, byte for byte, when
// this machine renders them as the one that made them; when making them, the record is written.
export function comparePictures(t, names) {
  const now = renderedBy();
  if (making) {
    fs.writeFileSync(path.join(shots, recordName), recordHead + now);
    return;
  }
  const made = fs.readFileSync(path.join(committed, recordName), "utf8").replace(recordHead, "");
  if (made !== now) {
    t.skip(`the pictures were rendered by\n${made}this machine has\n${now}`);
    return;
  }
  for (const name of names) {
    const shot = fs.readFileSync(path.join(shots, name));
    assert.ok(shot.equals(fs.readFileSync(path.join(committed, name))),
      `${name} differs from docs/pictures/${name} (scripts/pictures makes them again): ${path.join(shots, name)}`);
  }
}

export function qxhostScript(folder, lines, bill = "substation-bill.tqd9") {
  const file = path.join(folder, "check.qxs");
  fs.writeFileSync(file, lines.join("\n") + "\n");
  return spawnSync(qxhost, ["--assist-dir", "assist", "open", bill, "--script", file],
    { cwd: folder, env: seed, encoding: "utf8" });
}

