// The workbench on projects of real size: lists of hundreds and of 20 000 rows scrolled by the
// wheel, the scroll bar and the keyboard, rows far down selected and entered, big selections
// entered and undone, small responses over a long session, scripts that replay onto the same
// rows and bytes, and the window laid out for the browser's viewport.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { browse, comparePictures, generatedFolder, headerCount, main, qxhost, qxhostScript, rowOf, seed, serve, shoot,
  step, workFolder } from "./workbench.mjs";

const bill = "bill.tqd9";
const list = `${main} svg[data-kind="TreeList"]`;
const code = (index) => `YT${100000 + 3 * index}`;
// The discipline and its layer come first in the tab's list.
const above = 2;

// The first row in view, how many rows the list shows and has, and the rows drawn.
async function view(page) {
  return page.locator(`${list} g.list-rows`).evaluate((rows) => ({
    top: Number(rows.dataset.top), inView: Number(rows.dataset.inView), count: Number(rows.dataset.rows),
    drawn: [...rows.querySelectorAll("g.row")].map((row) => Number(row.dataset.row)),
  }));
}

async function openQuantities(page) {
  await step(page, () => page.locator(`${main} svg[data-kind="Label"][data-text^="010101000000"]`).click());
  await step(page, () => page.locator(`${main} svg.tab[data-title="建筑概算工程量"]`).click());
}

async function commands(page) {
  return page.locator("#commands li").allTextContents();
}

// Downloads the recorded script into `folder`.
async function download(page, folder) {
  const [file] = await Promise.all([page.waitForEvent("download"), page.locator("#download").click()]);
  const script = path.join(folder, "browser.qxs");
  await file.saveAs(script);
  return script;
}

function replay(folder, script) {
  fs.copyFileSync(script, path.join(folder, "browser.qxs"));
  // What the replay prints is not kept: entering thousands of rows says so row by row.
  return spawnSync(qxhost, ["--assist-dir", "assist", "open", bill, "--script", "browser.qxs"],
    { cwd: folder, env: seed, encoding: "utf8", stdio: ["ignore", "ignore", "pipe"] });
}

test("a tab of 600 rows scrolls by the wheel, the scroll bar and End; its last row is entered by Enter", async () => {
  const served = serve(generatedFolder(600), [], 0, bill);
  const { browser, page } = await browse(await served.url);
  try {
    await openQuantities(page);
    let shown = await view(page);
    assert.equal(shown.count, above + 600);
    const count = above + 600;
    // Only the rows in view are drawn, however long the list.
    assert.ok(shown.drawn.length <= shown.inView + 1, `${shown.drawn.length} rows drawn`);
    assert.equal(await page.locator(`${list} .scrollbar`).count(), 1);

    // The wheel: three notches of three rows.
    const box = await page.locator(list).boundingBox();
    await page.mouse.move(box.x + 100, box.y + 60);
    for (let notch = 0; notch < 3; ++notch) {
      await step(page, () => page.mouse.wheel(0, 100));
    }
    shown = await view(page);
    assert.equal(shown.top, 9);
    assert.equal(shown.drawn[0], 9);

    // The thumb dragged to the bottom of its track shows the last rows.
    const thumb = await page.locator(`${list} .scroll-thumb`).boundingBox();
    await step(page, async () => {
      await page.mouse.move(thumb.x + 4, thumb.y + 4);
      await page.mouse.down();
      await page.mouse.move(thumb.x + 4, box.y + box.height + 50, { steps: 4 });
      await page.mouse.up();
    });
    shown = await view(page);
    assert.equal(shown.top, count - shown.inView);
    assert.ok(shown.drawn.includes(count - 1));
    // The arrow above the track steps one row back.
    await step(page, () => page.locator(`${list} .scroll-up`).click());
    assert.equal((await view(page)).top, count - shown.inView - 1);

    // A click far down, then Home and End by the keyboard: the row comes into view, selected.
    await step(page, () => page.locator(rowOf(main, code(595))).click());
    await step(page, () => page.keyboard.press("Home"));
    assert.equal((await view(page)).top, 0);
    assert.equal(await page.locator(`${list} g.row[data-row="0"]`).getAttribute("data-selected"), "true");
    await step(page, () => page.keyboard.press("End"));
    shown = await view(page);
    assert.ok(shown.drawn.includes(count - 1));
    assert.equal(await page.locator(rowOf(main, code(599))).getAttribute("data-selected"), "true");
    // Enter does what a double click does: the row is entered and leaves the list.
    await step(page, () => page.keyboard.press("Enter"));
    assert.equal((await view(page)).count, count - 1);
    assert.equal(await page.locator(rowOf(main, code(599))).count(), 0);
    assert.equal(await headerCount(page), 599);

    // The session's lines: scrolling on is one line, rows are named by their code.
    const lines = await commands(page);
    assert.deepEqual(lines.slice(2), [`scroll ${count - shown.inView}`, `select 编码=${code(595)}`,
      "select 编码=01", `select 编码=${code(599)}`, `dblclick 编码=${code(599)}`]);
  } finally {
    await browser.close();
    served.child.kill();
  }
});

test("Tab moves the focus, arrows select, Escape closes a dialog, a header edge widens its column and a cut text shows whole", async () => {
  const served = serve(workFolder());
  const { browser, page } = await browse(await served.url);
  try {
    await step(page, () => page.locator(`${main} svg[data-kind="Label"][data-text^="010101003001"]`).click());
    await step(page, () => page.locator(`${main} svg.tab[data-title="建筑概算工程量"]`).click());
    const ring = () => page.locator("#focus-ring").getAttribute("data-handle");
    await step(page, () => page.locator(rowOf(main, "YT1-5")).click());
    const start = await page.locator(list).getAttribute("data-handle");
    assert.equal(await ring(), start);
    // Tab goes round the list, the buttons and the bill tree, back to the list.
    const kinds = [];
    for (let i = 0; i < 8 && (kinds.length === 0 || (await ring()) !== start); ++i) {
      await page.keyboard.press("Tab");
      kinds.push(await page.locator(`${main} [data-handle="${await ring()}"]`).first().getAttribute("data-kind"));
    }
    assert.equal(kinds.at(-1), "TreeList", kinds.join(" "));
    for (const kind of ["Button", "PaneCheckButton", "Composite"]) assert.ok(kinds.includes(kind), kinds.join(" "));
    const clicked = Number(await page.locator(rowOf(main, "YT1-5")).getAttribute("data-row"));
    await step(page, () => page.keyboard.press("ArrowDown"));
    await step(page, () => page.keyboard.press("Shift+ArrowDown"));
    assert.deepEqual(await page.locator(`${list} g.row[data-selected="true"]`).evaluateAll(
      (rows) => rows.map((row) => Number(row.dataset.row))), [clicked + 1, clicked + 2]);

    // The 名称 column narrowed by its header edge cuts its texts, which show whole as a tooltip.
    const name = page.locator(`${list} svg.column[data-title="名称"]`);
    const edge = await name.boundingBox();
    await step(page, async () => {
      await page.mouse.move(edge.x + edge.width - 1, edge.y + 5);
      await page.mouse.down();
      await page.mouse.move(edge.x + 60, edge.y + 5, { steps: 4 });
      await page.mouse.up();
    });
    assert.equal(await name.getAttribute("data-width"), "61");
    const column = await name.getAttribute("data-column");
    const cell = page.locator(`${rowOf(main, "YT1-5")} svg.cell[data-column="${column}"]`);
    assert.equal((await cell.locator(":scope > title").textContent()).trim(), await cell.getAttribute("data-value"));
    assert.match(await cell.locator("text.value").textContent(), /…$/);

    // A dialog closes by Escape, as by its close box.
    await page.locator('#menubar button[data-menu="工程"]').click();
    await step(page, () => page.locator('#menubar li[data-label="显示未转换组件"]').click());
    assert.equal(await page.locator(".dialog").count(), 1);
    await step(page, () => page.keyboard.press("Escape"));
    assert.equal(await page.locator(".dialog").count(), 0);
    const lines = await commands(page);
    assert.deepEqual([lines.at(-6), lines.at(-2), lines.at(-1)], ["select 编码=YT1-5", "unconverted", "close"]);
    assert.match(lines.at(-5), /^select 编码=\S+$/);
    assert.match(lines.at(-4), /^select 编码=\S+\.\.编码=\S+$/);
    assert.match(lines.at(-3), /^column \S+ 61$/);
  } finally {
    await browser.close();
    served.child.kill();
  }
});

test("20 000 rows: 15 000 selected, entered and undone; responses stay small; the script replays to the same bytes", async () => {
  const folder = generatedFolder(20000);
  const again = `${folder}-replay`;
  fs.cpSync(folder, again, { recursive: true });
  const served = serve(folder, [], 0, bill);
  const { browser, page } = await browse(await served.url);
  const sizes = [];
  page.on("response", async (response) => {
    if (response.url().includes("/api/state")) sizes.push((await response.body()).length);
  });
  try {
    await openQuantities(page);
    assert.equal((await view(page)).count, above + 20000);
    // Row 1, then Shift with row 15 000 brought into view by the thumb.
    await step(page, () => page.locator(rowOf(main, code(0))).click());
    const thumb = await page.locator(`${list} .scroll-thumb`).boundingBox();
    const track = Number(await page.locator(`${list} .scrollbar`).getAttribute("data-track"));
    const room = track - thumb.height;
    const inView = (await view(page)).inView;
    const target = above + 14999;
    const offset = Math.ceil((target - inView + 1) / (above + 20000 - inView) * room);
    await step(page, async () => {
      await page.mouse.move(thumb.x + 4, thumb.y + 2);
      await page.mouse.down();
      await page.mouse.move(thumb.x + 4, thumb.y + 2 + offset, { steps: 3 });
      await page.mouse.up();
    });
    const shown = await view(page);
    const last = Math.min(...shown.drawn.filter((row) => row >= target));
    await step(page, () => page.locator(`${list} g.row[data-row="${last}"]`).click({ modifiers: ["Shift"] }));
    // Rows 3 to that one: the discipline and layer rows select nothing to enter.
    const selected = last - above + 1;
    assert.match(await page.locator("#output").textContent(), new RegExp(`selected: 3-${last + 1}\\n`));
    await step(page, () => page.locator(`${main} svg[data-kind="Button"][data-text="插入"]`).click());
    assert.equal(await headerCount(page), 20000 - selected);
    await step(page, () => page.locator("#undo").click());
    assert.equal(await headerCount(page), 20000);

    // A long session of clicks and scrolls: what a response carries does not grow with it.
    const before = sizes.length;
    const box = await page.locator(list).boundingBox();
    for (let click = 0; click < 200; ++click) {
      if (click % 20 === 10) {
        await step(page, () => page.keyboard.press("PageDown"));
      } else {
        // The rows below the header, twenty pixels each.
        await step(page, () => page.mouse.click(box.x + 60, box.y + 30 + 20 * (click % 5)));
      }
    }
    const session = sizes.slice(before);
    const early = Math.max(...session.slice(0, 40));
    const late = Math.max(...session.slice(-40));
    assert.ok(late < early * 1.25, `responses grew from ${early} to ${late} bytes`);
    await step(page, () => page.locator(`${main} svg[data-kind="Button"][data-text="插入"]`).click());
    await step(page, () => page.locator("#save").click());
    const script = await download(page, folder);
    const text = fs.readFileSync(script, "utf8");
    assert.ok(text.includes(`select 编码=${code(0)}..编码=${code(last - above)}\n`), text.slice(0, 2000));
    assert.ok(Math.max(...text.split("\n").map((line) => line.length)) < 200);
    await shoot(page, "browser-large-project.png");
  } finally {
    await browser.close();
    served.child.kill();
  }
  const run = replay(again, path.join(folder, "browser.qxs"));
  assert.equal(run.status, 0, run.stderr);
  for (const file of [bill, "estimate.gsp9"]) {
    assert.ok(fs.readFileSync(path.join(folder, file)).equals(fs.readFileSync(path.join(again, file))),
      `${file} differs after the replay`);
  }
});

test("a script clicked in the browser replays onto the same rows of a list sorted the other way", async () => {
  const folder = generatedFolder(300);
  const served = serve(folder, [], 0, bill);
  const { browser, page } = await browse(await served.url);
  try {
    await openQuantities(page);
    await step(page, () => page.locator(rowOf(main, code(2))).dblclick());
    await step(page, () => page.locator(rowOf(main, code(5))).click());
    await step(page, () => page.locator(rowOf(main, code(7))).click({ modifiers: ["Control"] }));
    await step(page, () => page.locator(`${main} svg[data-kind="Button"][data-text="插入"]`).click());
    await step(page, () => page.locator("#save").click());
    await download(page, folder);
  } finally {
    await browser.close();
    served.child.kill();
  }
  const reversed = generatedFolder(300, { reversed: true });
  const run = replay(reversed, path.join(folder, "browser.qxs"));
  assert.equal(run.status, 0, run.stderr);
  const check = qxhostScript(reversed, ["estimate", ...[2, 5, 7].map((i) => `expect ${code(i)}`),
    `expect --not ${code(297)}`, "quit"], bill);
  assert.equal(check.status, 0, check.stdout + check.stderr);
});

test("the window fits the viewport: at 1024×700 and at 1920×1080 every control shows unclipped", async () => {
  const served = serve(generatedFolder(400), [], 0, bill);
  const { browser, page } = await browse(await served.url);
  try {
    await openQuantities(page);
    const inView = [];
    for (const [width, height] of [[1024, 700], [1920, 1080]]) {
      await step(page, () => page.setViewportSize({ width, height }));
      const window = await page.locator(`${main} > svg`).boundingBox();
      assert.ok(window.x + window.width <= width && window.y + window.height <= height,
        `the window ${JSON.stringify(window)} passes the viewport ${width}×${height}`);
      const side = await page.locator("#side").boundingBox();
      assert.ok(side.x >= window.x + window.width && side.x + side.width <= width,
        `the commands ${JSON.stringify(side)} beside the window ${JSON.stringify(window)}`);
      // Every shown control lies inside its parent's picture.
      const clipped = await page.locator(`${main} svg.widget`).evaluateAll((widgets) => widgets.flatMap((widget) => {
        const parent = widget.parentElement.closest("svg.widget, svg.window, #main-window > svg");
        const box = widget.getBoundingClientRect();
        if (!parent || box.width === 0 || widget.closest('[visibility="hidden"], [display="none"]')) return [];
        const outer = parent.getBoundingClientRect();
        const inside = box.left >= outer.left - 0.5 && box.top >= outer.top - 0.5 &&
          box.right <= outer.right + 0.5 && box.bottom <= outer.bottom + 0.5;
        return inside ? [] : [`${widget.dataset.kind} ${widget.dataset.text || ""}`];
      }));
      assert.deepEqual(clipped, []);
      await shoot(page, `browser-${width}x${height}.png`);
      inView.push((await view(page)).inView);
    }
    // A larger window shows more rows.
    assert.ok(inView[1] > inView[0], inView.join(" "));
  } finally {
    await browser.close();
    served.child.kill();
  }
});

// A work folder whose bill tree has 300 bill items under one discipline and division.
function treeFolder() {
  const folder = generatedFolder(20);
  fs.rmSync(folder, { recursive: true });
  fs.mkdirSync(folder);
  const made = spawnSync(process.env.QX_MAKE_PROJECTS, [folder, "20", "20", "300"], { env: seed, encoding: "utf8" });
  assert.equal(made.status, 0, made.stderr);
  fs.cpSync(path.join(process.env.QX_SOURCE_DIR, "examples", "assist"), path.join(folder, "assist"), { recursive: true });
  return folder;
}

const tree = `${main} svg[data-kind="Composite"]:has(> svg[data-kind="Label"])`;
const treeLines = `${tree} > svg[data-kind="Label"]`;
// The code of the bill tree's line (from 0): the discipline and its division come first.
const itemCode = (line) => `010101000${String(line - 2).padStart(3, "0")}`;

test("the bill tree of 300 items scrolls by the wheel, and a line clicked far down is located", async () => {
  const served = serve(treeFolder(), [], 0, bill);
  const { browser, page } = await browse(await served.url);
  try {
    const lines = treeLines;
    const first = async () => page.locator(lines).first().getAttribute("data-text");
    assert.match(await first(), /^01 /);
    const box = await page.locator(lines).first().boundingBox();
    await page.mouse.move(box.x + 100, box.y + 5);
    for (let notch = 0; notch < 10; ++notch) await step(page, () => page.mouse.wheel(0, 300));
    // Nine lines a notch: the first line in view is the 89th bill item, under the discipline and
    // its division.
    assert.match(await first(), /^010101000088 /);
    await step(page, () => page.locator(`${lines}[data-text^="010101000100 "]`).click());
    assert.ok(await page.locator(`${lines}[data-text^="010101000100 "]`).getAttribute("data-background"));
    assert.deepEqual((await commands(page)).slice(-2), ["scroll tree 91", "locate 1.1.101"]);
  } finally {
    await browser.close();
    served.child.kill();
  }
});

test("the bill tree's scroll bar steps, pages and drags; the arrow keys locate lines out of view", async () => {
  const served = serve(treeFolder(), [], 0, bill);
  const { browser, page } = await browse(await served.url);
  try {
    const bar = `${tree} > svg.scrollbar`;
    const shown = async () => page.locator(bar).evaluate((b) => ({
      top: Number(b.dataset.top), inView: Number(b.dataset.inView), count: Number(b.dataset.rows),
    }));
    const texts = async () => (await page.locator(treeLines).evaluateAll((all) => all.map((l) => l.dataset.text)));
    const located = async () => page.locator(treeLines).evaluateAll((all) =>
      all.filter((l) => l.dataset.background === "#0078D7").map((l) => l.dataset.text));
    let at = await shown();
    assert.equal(at.count, 302);
    assert.equal(at.top, 0);
    // The lines leave the scroll bar's room.
    const barBox = await page.locator(bar).boundingBox();
    for (const line of await page.locator(treeLines).all()) {
      const box = await line.boundingBox();
      assert.ok(box.x + box.width <= barBox.x, "a line runs under the scroll bar");
    }

    // The lower arrow steps one line, the track below the thumb a page.
    await step(page, () => page.locator(`${bar} .scroll-down`).click());
    assert.equal((await shown()).top, 1);
    assert.match((await texts())[0], /^01\.1 /);
    const thumb = await page.locator(`${bar} .scroll-thumb`).boundingBox();
    await step(page, () => page.mouse.click(thumb.x + 8, thumb.y + thumb.height + 20));
    assert.equal((await shown()).top, 1 + at.inView);
    assert.match((await texts())[0], new RegExp(`^${itemCode(1 + at.inView)} `));

    // The thumb dragged to the bottom of the track shows the last lines.
    const moved = await page.locator(`${bar} .scroll-thumb`).boundingBox();
    await step(page, async () => {
      await page.mouse.move(moved.x + 8, moved.y + 4);
      await page.mouse.down();
      await page.mouse.move(moved.x + 8, barBox.y + barBox.height + 40, { steps: 4 });
      await page.mouse.up();
    });
    at = await shown();
    assert.equal(at.top, at.count - at.inView);
    const last = await texts();
    assert.match(last[last.length - 1], new RegExp(`^${itemCode(301)} `));
    // The upper arrow steps back one line.
    await step(page, () => page.locator(`${bar} .scroll-up`).click());
    const top = at.count - at.inView - 1;
    assert.equal((await shown()).top, top);

    // The first line in view clicked, then the arrow up: the line above, out of view, is located
    // and scrolled into view.
    await step(page, () => page.locator(treeLines).first().click());
    await step(page, () => page.keyboard.press("ArrowUp"));
    assert.equal((await shown()).top, top - 1);
    assert.deepEqual((await located()).map((t) => t.split(" ")[0]), [itemCode(top - 1)]);
    // Scrolled away to the top by the wheel, the arrow down locates the line below the located
    // one, and brings it into view as the last line shown.
    const box = await page.locator(treeLines).first().boundingBox();
    await page.mouse.move(box.x + 100, box.y + 5);
    for (let notch = 0; notch < 100 && (await shown()).top > 0; ++notch) {
      await step(page, () => page.mouse.wheel(0, -300));
    }
    assert.equal((await shown()).top, 0);
    assert.deepEqual(await located(), []);
    await step(page, () => page.keyboard.press("ArrowDown"));
    at = await shown();
    assert.equal(at.top, top - at.inView + 1);
    const now = await texts();
    assert.match(now[now.length - 1], new RegExp(`^${itemCode(top)} `));
    assert.deepEqual((await located()).map((t) => t.split(" ")[0]), [itemCode(top)]);

    assert.deepEqual((await commands(page)).slice(-5), [`scroll tree ${top + 1}`, `locate 1.1.${top - 1}`,
      `locate 1.1.${top - 2}`, "scroll tree 1", `locate 1.1.${top - 1}`]);
  } finally {
    await browser.close();
    served.child.kill();
  }
});

test("a row dragged to the list's bottom edge scrolls it on while it rests there, and back at the top edge", async () => {
  const served = serve(generatedFolder(600), [], 0, bill);
  const { browser, page } = await browse(await served.url);
  try {
    await openQuantities(page);
    const box = await page.locator(`${list} > rect.list-border`).boundingBox();
    const row = await page.locator(rowOf(main, code(0))).boundingBox();
    await page.mouse.move(row.x + 60, row.y + row.height / 2);
    await page.mouse.down();
    // Resting near the bottom edge: the list scrolls until it is moved away.
    await page.mouse.move(row.x + 60, box.y + box.height - 6, { steps: 5 });
    await page.waitForFunction((where) => Number(document.querySelector(where).dataset.top) >= 5,
      `${list} g.list-rows`, { timeout: 20000 });
    await page.mouse.move(row.x + 60, box.y + box.height / 2, { steps: 2 });
    await page.waitForFunction(() => document.body.dataset.busy === "0");
    const stopped = (await view(page)).top;
    assert.ok(stopped >= 5);
    // Near the top edge, under the header, it scrolls back to the first row.
    await page.mouse.move(row.x + 60, box.y + 20 + 4, { steps: 2 });
    await page.waitForFunction((where) => Number(document.querySelector(where).dataset.top) === 0,
      `${list} g.list-rows`, { timeout: 20000 });
    await page.mouse.move(row.x + 60, box.y + box.height / 2, { steps: 2 });
    // Let go over the list: the drag lands on the list itself, and nothing is entered.
    await step(page, () => page.mouse.up());
    assert.equal((await view(page)).count, above + 600);
    // Scrolling on and on is one line, where it stopped.
    assert.deepEqual((await commands(page)).slice(-2), ["scroll 1", `drag 编码=${code(0)} --onto self`]);
  } finally {
    await browser.close();
    served.child.kill();
  }
});

// Last, after every test that takes one.
test("the screenshots the suite took are the committed pictures, byte for byte", (t) =>
  comparePictures(t, ["browser-large-project.png", "browser-1024x700.png", "browser-1920x1080.png"]));
