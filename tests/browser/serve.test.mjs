// qxhost serve as a person uses it: the workbench in headless Chromium, clicked, double-clicked
// and dragged; the recorded script replayed on a fresh copy; the requests the server refuses.
// QX_SCREENSHOTS=DIR also writes the page's screenshots there (docs/pictures takes them).
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import net from "node:net";
import path from "node:path";
import { browse, headerCount, inner, main, qxhost, qxhostScript, rowOf, seed, serve, shoot, step,
  workFolder } from "./workbench.mjs";

test("the demo's jobs done in the browser are saved, and the recorded script replays them", async () => {
  const folder = workFolder();
  const served = serve(folder);
  const { browser, page } = await browse(await served.url);
  try {
    // Estimate quantities: locate the bill item, show its discipline, enter three rows.
    await step(page, () => page.locator(`${main} svg[data-kind="Label"][data-text^="010101003001"]`).click());
    await step(page, () => page.locator(`${main} svg.tab[data-title="建筑概算工程量"]`).click());
    const count = await headerCount(page);
    await step(page, () => page.locator(rowOf(main, "YT1-5")).click());
    assert.equal(await page.locator(rowOf(main, "YT1-5")).getAttribute("data-selected"), "true");
    await shoot(page, "browser-bill-editor.png");
    await step(page, () => page.locator(`${main} svg[data-kind="Button"][data-text="插入"]`).click());
    assert.equal(await page.locator(rowOf(main, "YT1-5")).count(), 0);
    assert.equal(await headerCount(page), count - 1);
    // The bill-item pane shows what the located bill item now holds.
    assert.match(await page.locator("#bill-item h2").textContent(), /清单内容：1\.1\.1 {2}010101003001 {2}挖基坑土方/);
    const held = await page.locator("#bill-item table.resources tr").allTextContents();
    assert.ok(held.some((row) => /YT1-5.*手动录入.*YT1-5（1\.1 主要生产建筑）/.test(row)), held.join("\n"));
    // The output panel says what the click changed, as the shell does.
    assert.match(await page.locator("#output").textContent(),
      /YT1-5 人工挖基坑土方 坑深2m以内 → 1\.1\.1 挖基坑土方: 是否已转换 未录入 → 手动录入, 录入次数 0 → 1/);

    await step(page, () => page.locator(rowOf(main, "C01020301")).dblclick());
    assert.equal(await page.locator(rowOf(main, "C01020301")).count(), 0);

    const dragged = await page.locator(rowOf(main, "YT5-3")).boundingBox();
    const onto = await page.locator(`${main} svg[data-kind="Label"][data-text^="010101003001"]`).boundingBox();
    await step(page, async () => {
      await page.mouse.move(dragged.x + 40, dragged.y + 10);
      await page.mouse.down();
      await page.mouse.move(onto.x + 200, onto.y + 9, { steps: 8 });
      await page.mouse.up();
    });
    assert.equal(await page.locator(rowOf(main, "YT5-3")).count(), 0);
    assert.equal(await headerCount(page), count - 3);

    // Apportioning: the dialog from the host's menu, a cap onto three bill sub-items.
    await page.locator('#menubar button[data-menu="工程"]').click();
    await step(page, () => page.locator('#menubar li[data-label="显示未转换组件"]').click());
    await page.locator('.dialog[data-title="录入未转换组件"]').waitFor();
    await step(page, () => page.locator(`${rowOf(inner, "耐张塔保护帽 C15")} svg.cell.link`).click());
    assert.equal(await page.locator(inner).getAttribute("data-title"), "设置分摊量");
    await step(page, () => page.locator(`${rowOf(inner, "保护帽 耐张塔")} svg.cell.check`).click());
    await step(page, () => page.locator(`${rowOf(inner, "保护帽 直线塔")} svg.cell.check`).click());
    const box = page.locator("#modal .box");
    assert.match(await box.textContent(), /保护帽剩余坑数小于当前清单组件的每基坑数，无法继续勾选分摊！/);
    await shoot(page, "browser-refused-tick.png");
    await step(page, () => box.locator('button[data-answer="OK"]').click());
    assert.equal(await page.locator(`${rowOf(inner, "保护帽 直线塔")} svg.cell.check`).getAttribute("data-value"), "0");
    await step(page, () => page.locator(`${rowOf(inner, "保护帽 转角塔")} svg.cell.check`).click());
    assert.match(await page.locator(`${inner} svg[data-kind="Label"][data-text*="剩余分摊坑数"]`).getAttribute("data-text"), /:0/);
    await step(page, () => page.locator(`${inner} svg[data-kind="Button"][data-text="关闭"]`).click());
    await step(page, () => page.locator(`${inner} svg.tab[data-title="接地装置"]`).click());
    await step(page, () => page.locator(`${rowOf(inner, "水平接地体 -60×6")} svg.cell.link`).click());
    await step(page, () => page.locator(`${rowOf(inner, "接地装置 水平接地")} svg.cell.check`).click());
    assert.match(await page.locator(`${inner} svg[data-kind="Label"][data-text*="剩余分摊基数"]`).getAttribute("data-text"), /:0/);
    await step(page, () => page.locator(`${inner} svg[data-kind="Button"][data-text="关闭"]`).click());
    await step(page, () => page.locator(`${inner} svg[data-kind="Button"][data-text="确定"]`).click());
    assert.equal(await page.locator(".dialog").count(), 0);
    assert.equal(await page.locator("#undo").getAttribute("title"), "撤销：录入未转换组件 (Ctrl+Z)");
    await step(page, () => page.locator("#undo").click());
    assert.equal(await page.locator("#redo").isDisabled(), false);
    await step(page, () => page.locator("#redo").click());
    assert.equal(await page.locator("#redo").isDisabled(), true);

    // Feature extraction from the accepted reference, chosen in the folder view.
    await step(page, () => page.locator(`${main} svg[data-kind="Label"][data-text^="1.1  "]`).click());
    await page.locator('#menubar button[data-menu="概算转清单特有功能"]').click();
    await step(page, () => page.locator('#menubar li[data-label="项目特征值套取"]').click());
    await step(page, () => page.locator(`${inner} svg[data-kind="Button"][data-text^="浏览"]`).click());
    await page.locator('.file-dialog li[data-name="reference"]').dblclick();
    await page.locator('.file-dialog li[data-name="same-style.tqd9"]').waitFor();
    await shoot(page, "browser-open-file.png");
    await step(page, () => page.locator('.file-dialog li[data-name="same-style.tqd9"]').dblclick());
    // The percent field takes what its input rule accepts; a refused text is no script line.
    const percent = `${inner} svg[data-kind="Text"][data-control-id="1006"]`;
    for (const [typed, shown] of [["abc", "15"], ["20", "20"]]) {
      await page.locator(percent).click();
      await step(page, async () => {
        await page.locator("#inline-edit").fill(typed);
        await page.locator("#inline-edit").press("Enter");
      });
      assert.equal(await page.locator(percent).getAttribute("data-text"), shown);
    }
    assert.match(await page.locator("#output .error").last().textContent(), /refused "abc"/);
    const refusals = (await page.locator("#output .error").allTextContents()).filter((t) => /refused "abc"/.test(t));
    assert.equal(refusals.length, 1, "a failing command's error is shown once");
    const overwrite = `${inner} svg[data-kind="CheckBox"][data-control-id="1007"]`;
    for (const state of ["checked", "unchecked"]) {
      await step(page, () => page.locator(overwrite).click());
      assert.match(await page.locator(overwrite).getAttribute("data-state"), new RegExp(`^${state}`));
    }
    assert.equal(await page.locator(`${inner} svg[data-kind="Button"][data-text="确定"]`).getAttribute("data-enabled"), null);
    await step(page, () => page.locator(`${inner} svg[data-kind="Button"][data-text="确定"]`).click());
    await step(page, () => page.locator('#modal .box button[data-answer="Yes"]').click());
    await shoot(page, "browser-extraction-result.png");
    await step(page, () => page.locator(`${inner} svg[data-kind="Button"][data-text="确定"]`).click());
    // The bill items the extraction marked are drawn on green in the bill tree.
    const marked = page.locator(`${main} svg[data-kind="Label"][data-text^="010501003001"]`);
    assert.equal(await marked.getAttribute("data-background"), "#00A600");
    const markedBox = await marked.boundingBox();
    const shot = await page.screenshot({ clip: { x: markedBox.x + markedBox.width - 20, y: markedBox.y + markedBox.height / 2, width: 1, height: 1 } });
    const pixel = await page.evaluate(async (data) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = canvas.height = 1;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return Array.from(context.getImageData(0, 0, 1, 1).data.slice(0, 3));
    }, shot.toString("base64"));
    assert.deepEqual(pixel, [0, 166, 0]);
    // Clicking the marked item opens its content: the copied feature and the mark.
    await step(page, () => marked.click());
    assert.equal(await page.locator("#bill-item").getAttribute("data-number"), "1.1.2");
    assert.equal(await page.locator("#bill-item .mark.extracted").textContent(), "项目特征值套取标记：TRUE");
    assert.match(await page.locator("#bill-item table.features").textContent(), /混凝土强度等级C30/);
    await step(page, () => page.locator("#save").click());
    assert.equal(await page.locator("#bill").textContent(), "substation-bill.tqd9");

    // The script as the page offers it, then quitting from the menu ends the server.
    const [download] = await Promise.all([page.waitForEvent("download"), page.locator("#download").click()]);
    const script = path.join(folder, "browser.qxs");
    await download.saveAs(script);
    await page.locator('#menubar button[data-menu="工程"]').click();
    await page.locator('#menubar li[data-label="退出"]').click();
    assert.equal(await served.exited, 0, served.output());
    await page.locator("#ended").waitFor();
  } finally {
    await browser.close();
    served.child.kill();
  }

  const lines = fs.readFileSync(path.join(folder, "browser.qxs"), "utf8");
  // Rows are named by what they show, so the script finds them again however the list is sorted.
  for (const line of ["locate 1.1.1", "tab 建筑概算工程量", "select 编码=YT1-5", "insert",
    "dblclick 编码=C01020301", "drag 编码=YT5-3 --onto bill", "unconverted", "cell 特征段=特征2 操作",
    'cell "清单名称=保护帽 转角塔" 分摊', "answer OK", "run 项目特征值套取",
    "tab 接地装置", "undo", "redo", "click 浏览", "file reference/same-style.tqd9", "type 1006 20", "click 覆盖已有项目特征值",
    "answer Yes", "save"]) {
    assert.ok(lines.split("\n").includes(line), `the script lacks "${line}":\n${lines}`);
  }
  assert.ok(!lines.includes("abc"), lines);
  // What the browser saved, as qxhost reads it back.
  const check = qxhostScript(folder, ["estimate", "expect YT1-5 人工挖基坑土方 坑深2m以内 是否已转换=手动录入 录入次数=1",
    "features 1.1", "expect marked: 3", "components", "expect 已分摊完成=1", "quit"]);
  assert.equal(check.status, 0, check.stdout + check.stderr);

  // The same script on a fresh copy saves the same bytes.
  const replay = workFolder();
  fs.copyFileSync(path.join(folder, "browser.qxs"), path.join(replay, "browser.qxs"));
  const run = spawnSync(qxhost, ["--assist-dir", "assist", "open", "substation-bill.tqd9", "--script", "browser.qxs"],
    { cwd: replay, env: seed, encoding: "utf8" });
  assert.equal(run.status, 0, run.stdout + run.stderr);
  for (const file of ["substation-bill.tqd9", "substation-estimate.gsp9"]) {
    assert.ok(fs.readFileSync(path.join(folder, file)).equals(fs.readFileSync(path.join(replay, file))),
      `${file} differs after the replay`);
  }
});

function request(url, { method = "GET", headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request(url, { method, headers }, (res) => {
      res.resume();
      res.on("end", () => resolve(res.statusCode));
    });
    req.on("error", reject);
    req.end();
  });
}

test("Tab goes through a dialog's text fields: the field opens for typing, Tab types what changed and goes on", async () => {
  const served = serve(workFolder());
  const { browser, page } = await browse(await served.url);
  try {
    await step(page, () => page.locator(`${main} svg[data-kind="Label"][data-text^="1.1  "]`).click());
    await page.locator('#menubar button[data-menu="概算转清单特有功能"]').click();
    await step(page, () => page.locator('#menubar li[data-label="项目特征值套取"]').click());
    const control = (id) => `${inner} svg[data-control-id="${id}"]`;
    const handleOf = async (id) => page.locator(control(id)).getAttribute("data-handle");
    const ring = async () => page.locator("#focus-ring").getAttribute("data-handle");
    // The dialog's order: 浏览, the price rule's check box, its percent field, the overwrite
    // check box, 取消 (the read-only path field and the disabled 确定 take no focus).
    const order = [];
    for (let press = 0; press < 5; ++press) {
      await page.keyboard.press("Tab");
      order.push(await ring());
      if (await page.locator("#inline-edit").count()) await page.locator("#inline-edit").press("Escape");
    }
    assert.deepEqual(order, [await handleOf(1002), await handleOf(1003), await handleOf(1006),
      await handleOf(1007), await handleOf(1009)]);

    // Back to the percent field: it opens with its text; Tab types the new one and goes on.
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("Shift+Tab");
    assert.equal(await ring(), await handleOf(1006));
    assert.equal(await page.locator("#inline-edit").inputValue(), "15");
    await step(page, async () => {
      await page.locator("#inline-edit").fill("30");
      await page.locator("#inline-edit").press("Tab");
    });
    assert.equal(await page.locator(control(1006)).getAttribute("data-text"), "30");
    assert.equal(await ring(), await handleOf(1007));
    assert.equal(await page.locator("#inline-edit").count(), 0);
    // Through it again unchanged, by Shift+Tab and Tab: nothing is typed.
    await page.keyboard.press("Shift+Tab");
    assert.equal(await page.locator("#inline-edit").inputValue(), "30");
    await page.locator("#inline-edit").press("Tab");
    assert.equal(await ring(), await handleOf(1007));
    // Space on the focused check box clicks it.
    await step(page, () => page.keyboard.press(" "));
    assert.match(await page.locator(control(1007)).getAttribute("data-state"), /^checked/);
    assert.deepEqual(await page.locator("#commands li").allTextContents(),
      ["locate 1.1", "run 项目特征值套取", "type 1006 30", "click 覆盖已有项目特征值"]);
    assert.equal(await page.locator(".dialog").count(), 1);
  } finally {
    await browser.close();
    served.child.kill();
  }
});

test("the server refuses requests without the token, from another origin or host, and for other paths", async () => {
  const served = serve(workFolder());
  try {
    const url = new URL(await served.url);
    const token = url.searchParams.get("token");
    const at = (p, t = token) => `${url.origin}${p}${p.includes("?") ? "&" : "?"}token=${t}`;
    const cases = [
      ["the page with its token", at("/"), {}, 200],
      ["no token", `${url.origin}/`, {}, 403],
      ["a wrong token", at("/", "0".repeat(32)), {}, 403],
      ["the state without a token", `${url.origin}/api/state`, {}, 403],
      ["an action without a token", `${url.origin}/api/act`, { method: "POST" }, 403],
      ["another site's page", at("/api/state"), { headers: { Origin: "http://example.org" } }, 403],
      ["another port's page", at("/api/state"), { headers: { Origin: "http://127.0.0.1:1" } }, 403],
      ["a rebound name", at("/"), { headers: { Host: `attacker.example:${url.port}` } }, 403],
      ["a file outside the page", at("/etc/passwd"), {}, 404],
      ["a path climbing out", at("/../../etc/passwd"), {}, 404],
      ["a folder above the project's", at("/api/folder?folder=.."), {}, 404],
    ];
    for (const [what, target, options, status] of cases) {
      assert.equal(await request(target, options), status, what);
    }
  } finally {
    served.child.kill("SIGINT");
    assert.equal(await served.exited, 0, served.output());
  }
});

test("leaving with unsaved changes asks: the page before it closes, quitting as quit does", async () => {
  const served = serve(workFolder(), ["--gone-after", "2"]);
  const { browser, page } = await browse(await served.url);
  try {
    // A click where no control is (beside a line of the bill tree) does nothing, also while the
    // shown tab has no list.
    const line = await page.locator(`${main} svg[data-kind="Label"][data-text^="010501003001"]`).boundingBox();
    await page.mouse.click(line.x + line.width + 100, line.y + line.height / 2);
    await page.waitForFunction(() => document.body.dataset.busy === "0");
    assert.deepEqual(await page.locator("#output .error").allTextContents(), []);
    assert.equal(await page.locator("#commands li").count(), 0);
    await step(page, () => page.locator(`${main} svg[data-kind="Label"][data-text^="010101003001"]`).click());
    await step(page, () => page.locator(`${main} svg.tab[data-title="建筑概算工程量"]`).click());
    // Ctrl adds a row to the selection, Shift takes the range from the row clicked last.
    const selected = async () => (await page.locator(`${main} g.row[data-selected="true"] svg.cell[data-column="0"]`)
      .evaluateAll((cells) => cells.map((cell) => cell.dataset.value)));
    await step(page, () => page.locator(rowOf(main, "YT1-5")).click());
    await step(page, () => page.locator(rowOf(main, "C01020301")).click({ modifiers: ["Control"] }));
    assert.deepEqual(await selected(), ["YT1-5", "C01020301"]);
    await step(page, () => page.locator(rowOf(main, "YT5-3")).click({ modifiers: ["Shift"] }));
    assert.deepEqual(await selected(), ["C01020301", "F001", "1.2", "YT5-3"]);
    await step(page, () => page.locator(rowOf(main, "YT1-5")).dblclick());
    assert.equal(await page.locator("#bill").textContent(), "substation-bill.tqd9 *");
    assert.equal(await page.locator(rowOf(main, "YT1-5")).count(), 0);
    await step(page, () => page.locator(`${main} svg[data-kind="PaneCheckButton"]`).click());
    assert.equal(await page.locator(rowOf(main, "YT1-5")).count(), 1);
    assert.deepEqual((await page.locator("#commands li").allTextContents()).slice(-6),
      ["select 编码=YT1-5", "select --toggle 编码=C01020301", "select 编码=C01020301..编码=YT5-3",
        "select 编码=YT1-5", "dblclick 编码=YT1-5", "toggle"]);

    // The browser asks before it closes a page whose unload is refused (headless shows no prompt).
    const refusesUnload = () => page.evaluate(() => {
      const event = new Event("beforeunload", { cancelable: true });
      window.dispatchEvent(event);
      return event.defaultPrevented;
    });
    assert.equal(await refusesUnload(), true);

    await page.locator('#menubar button[data-menu="工程"]').click();
    await step(page, () => page.locator('#menubar li[data-label="退出"]').click());
    const quitBox = page.locator("#modal .box");
    assert.equal(await quitBox.getAttribute("data-caption"), "提示");
    assert.equal(await quitBox.locator(".body").textContent(), "工程有未保存的修改，是否保存？");
    await step(page, () => page.locator('#modal .box button[data-answer="cancel"]').click());
    assert.equal(await page.locator("#modal .box").count(), 0);
    await page.locator('#menubar button[data-menu="工程"]').click();
    await step(page, () => page.locator('#menubar li[data-label="退出"]').click());
    await step(page, () => page.locator('#modal .box button[data-answer="no"]').click());
    assert.equal(await served.exited, 0, served.output());
    await page.locator("#ended").waitFor();
    assert.deepEqual((await page.locator("#commands li").allTextContents()).slice(-2),
      ["toggle", "quit --discard"]);
    assert.equal(await refusesUnload(), false);
  } finally {
    await browser.close();
    served.child.kill();
  }
});

test("the server ends when the page has been gone for the set time", async () => {
  const served = serve(workFolder(), ["--gone-after", "1"]);
  const { browser, page } = await browse(await served.url);
  await step(page, () => page.locator(`${main} svg.tab[data-title="建筑概算工程量"]`).click());
  await browser.close();
  assert.equal(await served.exited, 0, served.output());
  assert.match(served.output(), /ended \(the page has been gone for 1 s\)/);
});

// What the page sends, sent by hand: a gesture, or a command line when given a text.
function actions(url) {
  return async (gesture) => {
    const body = typeof gesture === "string" ? { kind: "command", line: gesture } : gesture;
    const response = await fetch(`${url.origin}/api/act?token=${url.searchParams.get("token")}`, {
      method: "POST", body: JSON.stringify(body),
      headers: { "Content-Type": "application/json", Origin: url.origin },
    });
    return response.json();
  };
}

async function recordedScript(url) {
  return (await fetch(`${url.origin}/api/script?token=${url.searchParams.get("token")}`)).text();
}

test("Ctrl-C ends the serving between two commands; unsaved changes are said to be lost", async () => {
  const served = serve(workFolder());
  const url = new URL(await served.url);
  const act = actions(url);
  for (const line of ["locate 1.1.1", "tab 建筑概算工程量", "dblclick 3"]) {
    assert.equal((await act(line)).ok, true, line);
  }
  // A box answered by its button's name alone, as at the terminal, is written as a script needs it.
  assert.equal((await act("drag id:F001")).ok, true);
  assert.equal((await act("确定")).ok, true);
  const script = await recordedScript(url);
  assert.match(script, /drag id:F001\nanswer 确定\n$/);
  const refused = await act("select 99");
  assert.equal(refused.ok, false);
  assert.match(refused.error, /no row 99/);
  served.child.kill("SIGINT");
  assert.equal(await served.exited, 1, served.output());
  assert.match(served.output(), /unsaved changes; they are not saved/);
  assert.match(served.output(), /ended \(interrupted\)/);
});

// The file-size limit is a POSIX one: Windows has none to run the program under.
const noFileSizeLimit = process.env.QX_WINDOWS ? "Windows has no file-size limit" : false;

test("a quit whose save fails keeps the session, and the script leaves that quit out", { skip: noFileSizeLimit }, async () => {
  // The bill fits under the limit, its estimate does not.
  const served = serve(workFolder(), [], 12);
  const url = new URL(await served.url);
  const act = actions(url);
  for (const line of ["locate 1.1.1", "tab 建筑概算工程量", "dblclick 3", "quit"]) {
    assert.equal((await act(line)).ok, true, line);
  }
  assert.match((await act({ kind: "reply", word: "yes" })).output, /File too large/);
  const answered = await act({ kind: "answer", answer: 1 });
  assert.equal(answered.ok, false);
  assert.match(answered.error, /not quitting/);
  assert.equal((await act("dblclick 3")).ok, true);
  assert.match(await recordedScript(url), /\ndblclick 3\ndblclick 3\n$/);
  served.child.kill("SIGINT");
  assert.equal(await served.exited, 1, served.output());
});

test("gestures that do not fit are refused with 400, and slow clients or many polls never end or stall the session", async () => {
  const served = serve(workFolder());
  const url = new URL(await served.url);
  const token = url.searchParams.get("token");
  const post = async (gesture) => {
    const response = await fetch(`${url.origin}/api/act?token=${token}`, {
      method: "POST", body: JSON.stringify(gesture),
      headers: { "Content-Type": "application/json", Origin: url.origin },
    });
    return [response.status, await response.json()];
  };
  let slow = [];
  try {
    const refused = [
      ["a field the server fills in", { kind: "command", line: "status", ran: 5 }],
      ["a row of the wrong type", { kind: "click", handle: 1, row: "3" }],
      ["a row out of range", { kind: "click", handle: 1, row: 1e12 }],
      ["a flag that is no flag", { kind: "click", handle: 1, shift: "yes" }],
      ["a line that is no text", { kind: "command", line: 5 }],
      ["a row below the first", { kind: "click", handle: 1, row: -2 }],
      ["an unknown kind", { kind: "wave" }],
      ["no kind", { line: "status" }],
      ["a newline inside a command line", { kind: "command", line: "locate 1.1.1\nquit --discard" }],
      ["a click on nothing", { kind: "click", handle: 987654321 }],
      ["not an object", [1, 2]],
    ];
    for (const [what, gesture] of refused) {
      const [status, reply] = await post(gesture);
      assert.equal(status, 400, what);
      assert.equal(reply.ok, false, what);
      assert.ok(reply.error, what);
    }
    const parts = Array.from({ length: 2000 }, () => "0-").join(",");
    assert.equal(await request(`${url.origin}/?token=${token}`, { headers: { Range: `bytes=${parts}` } }), 416);

    // More connections without the token than the server has workers, each sending a byte and
    // waiting (the read timeout frees their workers), and long polls past any page's.
    slow = Array.from({ length: 80 }, () => {
      const socket = net.connect(Number(url.port), "127.0.0.1");
      socket.on("error", () => {});
      socket.write("G");
      return socket;
    });
    const polls = Array.from({ length: 40 }, () =>
      fetch(`${url.origin}/api/state?token=${token}&since=1000000`).then((r) => r.text()));
    const [status, reply] = await post({ kind: "command", line: "locate 1.1.1" });
    assert.equal(status, 200);
    assert.equal(reply.ok, true, reply.error);
    slow.forEach((socket) => socket.destroy());
    await Promise.all(polls);
    const lines = (await recordedScript(url)).split("\n").filter((line) => line && !line.startsWith("#"));
    assert.deepEqual(lines, ["locate 1.1.1"]);
  } finally {
    slow.forEach((socket) => socket.destroy());
    served.child.kill("SIGINT");
    assert.equal(await served.exited, 0, served.output());
  }
});

// The handles of the windows of `kind` in a state's SVG (whose text starts with `text`, of the
// control id `id`), in the order drawn.
function handlesOf(svg, kind, text = "", id = 0) {
  return svg.match(/<svg [^>]*>/g).filter((tag) => {
    const textOf = tag.match(/data-text="([^"]*)"/);
    return tag.includes(`data-kind="${kind}"`) && (!text || (textOf && textOf[1].startsWith(text))) &&
      (!id || tag.includes(`data-control-id="${id}"`));
  }).map((tag) => Number(tag.match(/data-handle="(\d+)"/)[1]));
}

function handleOf(svg, kind, text = "", id = 0) {
  const [handle] = handlesOf(svg, kind, text, id);
  if (handle === undefined) throw new Error(`no ${kind} ${text} in the state`);
  return handle;
}

// The bill tree's handle: the window holding the first line of the tree.
function treeOf(svg) {
  const tags = svg.match(/<svg [^>]*>/g);
  const first = tags.findIndex((tag) => tag.includes('data-kind="Label"'));
  return handleOf(tags[first - 1], "Composite");
}

test("gestures become the lines a person types, and whatever asks first refuses the others", async () => {
  const folder = workFolder();
  const served = serve(folder);
  const url = new URL(await served.url);
  const act = actions(url);
  const state = async () => (await fetch(`${url.origin}/api/state?token=${url.searchParams.get("token")}`)).json();
  try {
    for (const line of ["locate 1.1.1", "tab 建筑概算工程量"]) {
      assert.equal((await act(line)).ok, true, line);
    }
    const main = (await state()).main;
    const list = handleOf(main, "TreeList");
    const tree = treeOf(main);
    const insert = handleOf(main, "Button", "插入");
    // Each gesture with the lines it ran (none: it means nothing there), or the refusal.
    const cases = [
      // Enter before any row is chosen is the double click of the first row in view.
      [{ kind: "key", handle: list, key: "Enter" }, ["dblclick 编码=1"]],
      [{ kind: "click", handle: list, row: 2 }, ["select 编码=YT1-5"]],
      [{ kind: "key", handle: list, key: "ArrowDown" }, ["select 编码=C01020301"]],
      [{ kind: "key", handle: list, key: "ArrowDown", shift: true }, ["select 编码=C01020301..编码=F001"]],
      [{ kind: "key", handle: list, key: "Home" }, ["select 编码=1"]],
      [{ kind: "key", handle: list, key: "End" }, ["select 编码=YT5-3"]],
      [{ kind: "key", handle: list, key: "ArrowDown" }, ["select 编码=YT5-3"]],
      [{ kind: "key", handle: list, key: "PageUp" }, ["select 编码=1"]],
      [{ kind: "key", handle: list, key: "PageDown", ctrl: true }, ["scroll 7"]],
      [{ kind: "key", handle: list, key: "a", ctrl: true }, ["select all"]],
      [{ kind: "key", handle: list, key: "F5" }, []],
      [{ kind: "click", handle: list, row: 99 }, []],
      [{ kind: "column", handle: list, column: 3, width: 240 }, ["column 规格型号 240"]],
      [{ kind: "column", handle: list, column: 42, width: 240 }, /no such column to widen/],
      [{ kind: "scroll", handle: list, top: 1 }, ["scroll 2"]],
      [{ kind: "scroll", handle: list, top: 0 }, ["scroll 1"]],
      [{ kind: "scroll", handle: tree, by: 2 }, ["scroll tree 3"]],
      [{ kind: "key", handle: tree, key: "ArrowUp" }, ["locate 1.1"]],
      [{ kind: "key", handle: tree, key: "ArrowDown" }, ["locate 1.1.1"]],
      [{ kind: "key", handle: tree, key: "Tab" }, []],
      [{ kind: "click", handle: list, row: 2, ctrl: true }, ["select --toggle 编码=YT1-5"]],
      [{ kind: "click", handle: list, row: 3 }, ["select 编码=C01020301"]],
      [{ kind: "click", handle: list, row: 3, ctrl: true }, /keeps one row selected/],
      [{ kind: "drag", handle: list, row: 3, onto: insert }, []],
      [{ kind: "menu", label: "没有的功能" }, /the menu has no action 没有的功能/],
      [{ kind: "viewport", width: 0, height: 600 }, /a viewport has a width and a height/],
      [{ kind: "command", line: "  " }, []],
      // A one-off fee cannot be entered: its box asks, and takes nothing but an answer.
      ["drag id:F001", ["drag id:F001"]],
      [{ kind: "click", handle: list, row: 3 }, /the message box asks first/],
      [{ kind: "answer", answer: 7 }, /the message box has no such button/],
      [{ kind: "answer", answer: 1 }, ["answer OK"]],
      // A drag of a row among those selected drags them all.
      [{ kind: "click", handle: list, row: 2 }, ["select 编码=YT1-5"]],
      [{ kind: "click", handle: list, row: 3, ctrl: true }, ["select --toggle 编码=C01020301"]],
      [{ kind: "drag", handle: list, row: 3, onto: tree }, ["drag --selected --onto bill"]],
      [{ kind: "dblclick", handle: tree }, []],
      [{ kind: "dblclick", handle: handleOf(main, "TabItem") }, []],
      // The apportioning dialog's second list, of materials, takes no gesture; nor does its tab
      // by a double click.
      ["unconverted", ["unconverted"]],
      [(s) => ({ kind: "click", handle: handlesOf(s.dialogs[0].svg, "TreeList")[1], row: 0 }),
        /no dialog command reaches this list/],
      [(s) => ({ kind: "dblclick", handle: handleOf(s.dialogs[0].svg, "TabItem") }), []],
      [(s) => ({ kind: "click", handle: handleOf(s.dialogs[0].svg, "TabItem") }), ["tab 保护帽"]],
      [{ kind: "close" }, ["close"]],
      // The extraction's dialog takes the clicks; its 浏览 asks for a file first.
      ["locate 1.1", ["locate 1.1"]],
      ["run 项目特征值套取", ["run 项目特征值套取"]],
      [{ kind: "click", handle: list, row: 3 }, /the dialog "[^"]+" is open; it takes the clicks/],
      [(s) => ({ kind: "type", handle: handleOf(s.dialogs[0].svg, "Text", "", 1006), text: "20" }),
        ["type 1006 20"]],
      [(s) => ({ kind: "click", handle: handleOf(s.dialogs[0].svg, "Text", "", 1006) }), []],
      ["click 浏览", ["click 浏览"]],
      [{ kind: "click", handle: list, row: 3 }, /the open-file dialog asks first/],
      [{ kind: "file" }, /the open-file dialog asks first/],
      [{ kind: "cancel" }, ["cancel"]],
      ["click 浏览", ["click 浏览"]],
      ["reference/same-style.tqd9", ["file reference/same-style.tqd9"]],
      [{ kind: "close" }, ["close"]],
      // Quitting with unsaved changes asks a question that only a reply answers.
      ["locate 1.1.1", ["locate 1.1.1"]],
      ["dblclick 编码=YT5-3", ["dblclick 编码=YT5-3"]],
      [{ kind: "close" }, ["quit"]],
      [{ kind: "click", handle: list, row: 3 }, /the question about unsaved changes asks first/],
      [{ kind: "reply", word: "maybe" }, /the question about unsaved changes asks first/],
      [{ kind: "reply", word: "cancel" }, ["cancel"]],
    ];
    for (const [made, expected] of cases) {
      const gesture = typeof made === "function" ? made(await state()) : made;
      const reply = await act(gesture);
      const what = JSON.stringify(gesture);
      if (expected instanceof RegExp) {
        assert.equal(reply.ok, false, what);
        assert.match(reply.error, expected, what);
      } else {
        assert.equal(reply.ok, true, `${what}: ${reply.error}`);
        assert.deepEqual(reply.lines, expected, what);
      }
    }
    // Scrolling on and on is one line; a refused gesture and the answered question are none.
    const lines = (await recordedScript(url)).split("\n").filter((line) => line && !line.startsWith("#"));
    const from = lines.indexOf("column 规格型号 240");
    assert.deepEqual(lines.slice(from, from + 7), ["column 规格型号 240", "scroll 1", "scroll tree 3", "locate 1.1",
      "locate 1.1.1", "select --toggle 编码=YT1-5", "select 编码=C01020301"]);
    assert.deepEqual(lines.slice(-4), ["file reference/same-style.tqd9", "close", "locate 1.1.1", "dblclick 编码=YT5-3"]);
    // Yes saves, then quits.
    assert.deepEqual((await act({ kind: "close" })).lines, ["quit"]);
    assert.deepEqual((await act({ kind: "reply", word: "yes" })).lines, ["yes"]);
    assert.equal(await served.exited, 0, served.output());
    const check = qxhostScript(folder, ["estimate", "expect YT1-5 人工挖基坑土方 坑深2m以内 是否已转换=手动录入 录入次数=1",
      "expect C01020301 商品混凝土 是否已转换=手动录入 录入次数=1", "expect YT5-3 构支架基础 混凝土 是否已转换=手动录入 录入次数=1",
      "quit"]);
    assert.equal(check.status, 0, check.stdout + check.stderr);
  } finally {
    served.child.kill("SIGINT");
    await served.exited;
  }
});
