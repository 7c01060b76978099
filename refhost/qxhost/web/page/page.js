// The page of qxhost serve. It draws the pictures the session publishes and sends what the
// person does as gestures naming the control's window handle; the session turns each into the
// qxhost command it equals and runs it. Nothing here changes a window by itself.
"use strict";

const token = new URLSearchParams(location.search).get("token") || "";
const $ = (id) => document.getElementById(id);
let state = { version: 0 };
let busy = false;
let openMenu = null;
let drag = null;
// The commands recorded so far, as the states sent them piece by piece.
let commands = [];
// Gestures that wait for the one running: the last of each kind (a scroll, the viewport) counts.
let waiting = [];
// The control the keyboard works on (a window handle), and where the pointer widens a column
// or drags a scroll bar's thumb.
let focused = 0;
let widening = null;
let thumbDrag = null;
let folder = { path: "", entries: [], chosen: "" };

function api(path, params = {}) {
  const query = new URLSearchParams({ token, ...params });
  return `${path}?${query}`;
}

async function poll() {
  for (;;) {
    try {
      const response = await fetch(api("/api/state", { since: state.version, lines: commands.length }));
      if (!response.ok) throw new Error(response.status);
      show(await response.json());
      if (state.ended) return;
    } catch (error) {
      await new Promise((resolve) => setTimeout(resolve, 1000));
    }
  }
}

// A gesture while another runs waits for it, in order, as a window's events do; of scrolls of
// one list (and of viewports) only the last waits.
async function act(gesture) {
  if (state.ended) return;
  if (busy) {
    if (["scroll", "viewport"].includes(gesture.kind)) {
      const earlier = waiting.find((other) => other.kind === gesture.kind && other.handle === gesture.handle);
      if (earlier && gesture.by !== undefined && earlier.by !== undefined) gesture.by += earlier.by;
      waiting = waiting.filter((other) => other !== earlier);
    }
    waiting.push(gesture);
    return;
  }
  busy = true;
  document.body.dataset.busy = "1";
  try {
    const response = await fetch(api("/api/act"), {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(gesture),
    });
    const reply = await response.json();
    // The state of the reply's version carries the failure itself: said once, there, whether
    // it is still to be fetched or the long poll has already shown it.
    const newer = reply.version > state.version;
    const shownThere = newer || reply.version === state.version;
    if (!reply.ok && reply.error && !shownThere) note(reply.error, true);
    if (newer) {
      const fresh = await fetch(api("/api/state", { since: state.version, lines: commands.length }));
      show(await fresh.json());
    }
  } finally {
    busy = false;
    document.body.dataset.busy = "0";
  }
  if (waiting.length) act(waiting.shift());
}

// The output panel keeps the last lines only, as a terminal's scrollback does: entering
// thousands of rows prints a line each, and a panel of megabytes slows every later click.
const outputKept = { lines: 2000, pieces: 200 };

function note(text, isError) {
  const output = $("output");
  const line = document.createElement("span");
  if (isError) line.className = "error";
  let shown = text.endsWith("\n") ? text : text + "\n";
  const lines = shown.split("\n");
  if (lines.length > outputKept.lines + 1) {
    shown = `… (${lines.length - 1 - outputKept.lines} lines before)\n` + lines.slice(-outputKept.lines - 1).join("\n");
  }
  line.textContent = shown;
  output.append(line);
  while (output.childElementCount > outputKept.pieces) output.firstElementChild.remove();
  output.scrollTop = output.scrollHeight;
}

function asks(s) {
  if (s.ended) return "ended";
  if (s.question) return "question";
  if (s.box) return "box";
  if (s.file) return "file";
  return s.dialogs && s.dialogs.length ? "dialog" : "shell";
}

function show(next) {
  if (next.version <= state.version && state.version !== 0) return;
  const previousFile = state.file;
  state = next;
  document.body.dataset.version = String(next.version);
  document.body.dataset.asks = asks(next);
  $("bill").textContent = (next.bill || "") + (next.dirty ? " *" : "");
  $("main-window").innerHTML = next.main || "";
  drawMenu(next.menu || []);
  drawBillItem(next.billItem);
  $("undo").disabled = !(next.undo && next.undo.length);
  $("undo").title = next.undo && next.undo.length ? "撤销：" + next.undo[next.undo.length - 1] + " (Ctrl+Z)" : "撤销 (Ctrl+Z)";
  $("redo").disabled = !(next.redo && next.redo.length);
  if (next.commands) {
    commands = commands.slice(0, next.commandsFrom || 0).concat(next.commands);
    drawCommands(commands, next.commandsFrom || 0);
  }
  if (next.output) note(next.output, false);
  if (next.error) note(next.error, true);
  drawModal(next, previousFile);
  drawFocus();
  if (next.ended) {
    const ended = $("ended");
    ended.textContent = `qxhost 会话已结束（${next.endReason}）。可以关闭此页。`;
    ended.hidden = false;
  }
}

// Only the lines from `from` on are drawn again.
function drawCommands(lines, from) {
  const list = $("commands");
  while (list.childElementCount > from) list.lastElementChild.remove();
  list.append(...lines.slice(list.childElementCount).map((line) => {
    const item = document.createElement("li");
    item.textContent = line;
    return item;
  }));
  list.scrollTop = list.scrollHeight;
  $("download").href = api("/api/script");
  $("replay").textContent = `qxhost open ${state.bill || "BILL"} --script FILE.qxs`;
}

function mnemonic(label) {
  const fragment = document.createDocumentFragment();
  const at = label.search(/&[^&]/);
  if (at < 0) {
    fragment.append(label);
    return fragment;
  }
  const underlined = document.createElement("u");
  underlined.textContent = label[at + 1];
  fragment.append(label.slice(0, at), underlined, label.slice(at + 2));
  return fragment;
}

// The bill-item pane: the located bill item as the bill editor shows its content (the same as
// `bill` at the prompt); hidden while a division is located.
function table(className, titles, rows) {
  const element = document.createElement("table");
  element.className = className;
  const head = element.insertRow();
  for (const title of titles) {
    const th = document.createElement("th");
    th.textContent = title;
    head.append(th);
  }
  for (const cells of rows) {
    const row = element.insertRow();
    for (const [text, numeric] of cells) {
      const cell = row.insertCell();
      cell.textContent = text;
      if (numeric) cell.className = "n";
    }
  }
  return element;
}

function drawBillItem(item) {
  const pane = $("bill-item");
  pane.hidden = !item;
  pane.replaceChildren();
  if (!item) return;
  pane.dataset.number = item.number;
  const title = document.createElement("h2");
  title.textContent = `清单内容：${item.number}  ${item.code}  ${item.name}`;
  const facts = document.createElement("div");
  facts.className = "facts";
  facts.textContent = `单位 ${item.unit}    工程量 ${item.quantity ?? ""}    综合单价 ${item.price}`;
  const mark = document.createElement("div");
  mark.className = "mark" + (item.mark === "TRUE" ? " extracted" : "");
  mark.textContent = `项目特征值套取标记：${item.mark || "无"}`;
  const features = table("features", ["项目特征", "特征值"],
    item.features.map((f) => [[f.name], [f.value]]));
  const resources = table("resources", ["编码", "名称", "单位", "数量", "录入方式", "来源概算行"],
    item.resources.map((r) => [[r.code], [r.name], [r.unit], [r.quantity, true], [r.entered || "无标记"],
      [r.estimateRow ? `${r.estimateRow.code}（${r.estimateRow.division}）` : "概算中无此条"]]));
  const count = document.createElement("div");
  count.textContent = `已录入资源 ${item.resources.length} 条`;
  pane.append(title, facts, mark, features, count, resources);
}

// The host's own menu: each entry is the qxhost command it runs.
const hostMenu = [
  { label: "显示未转换组件(&U)", line: "unconverted" },
  { label: "撤销(&Z)", line: "undo" },
  { label: "重做(&Y)", line: "redo" },
  { label: "保存(&S)", line: "save" },
  { label: "退出(&X)", line: "quit" },
];

function drawMenu(items) {
  const groups = new Map([["工程(&P)", hostMenu.map((entry) => ({ ...entry, enabled: true }))]]);
  for (const item of items) {
    // The plug-in's menu goes by its caption (its action set's label), never by its id.
    const top = item.caption || (item.path || "").split("/")[0] || "插件";
    if (!groups.has(top)) groups.set(top, []);
    groups.get(top).push(item);
  }
  const bar = $("menubar");
  bar.replaceChildren();
  for (const [title, entries] of groups) {
    const menu = document.createElement("div");
    menu.className = "menu";
    const button = document.createElement("button");
    button.append(mnemonic(title));
    button.dataset.menu = title.replace(/\(&.\)$/, "");
    button.addEventListener("click", (event) => {
      event.stopPropagation();
      openMenu = openMenu === title ? null : title;
      drawMenu(state.menu || []);
    });
    menu.append(button);
    if (openMenu === title) {
      const list = document.createElement("ul");
      for (const entry of entries) {
        const row = document.createElement("li");
        row.append(mnemonic(entry.label));
        row.dataset.label = entry.label.replace(/\(&.\)$/, "");
        if (!entry.enabled) row.className = "disabled";
        row.addEventListener("click", (event) => {
          event.stopPropagation();
          if (!entry.enabled) return;
          openMenu = null;
          drawMenu(state.menu || []);
          act(entry.line ? { kind: "command", line: entry.line } : { kind: "menu", label: entry.label });
        });
        list.append(row);
      }
      menu.append(list);
    }
    bar.append(menu);
  }
}

function drawModal(s, previousFile) {
  const modal = $("modal");
  modal.replaceChildren();
  const dialogs = s.dialogs || [];
  dialogs.forEach((dialog, index) => {
    const frame = document.createElement("div");
    frame.className = "dialog window";
    frame.dataset.title = dialog.title;
    frame.dataset.inner = index === dialogs.length - 1 ? "1" : "0";
    frame.style.marginLeft = frame.style.marginTop = `${index * 24}px`;
    frame.innerHTML = dialog.svg;
    modal.append(frame);
  });
  if (s.question) modal.append(questionBox(s.question));
  else if (s.box) modal.append(messageBox(s.box));
  else if (s.file) {
    if (!previousFile) folder = { path: "", entries: [], chosen: "" };
    modal.append(fileDialog(s.file));
  }
  modal.hidden = modal.childElementCount === 0;
}

function boxFrame(caption, className) {
  const box = document.createElement("div");
  box.className = className;
  const bar = document.createElement("div");
  bar.className = "caption";
  const title = document.createElement("span");
  title.textContent = caption;
  bar.append(title);
  box.append(bar);
  return { box, bar };
}

function button(text, onClick, data = {}) {
  const element = document.createElement("button");
  element.textContent = text;
  Object.assign(element.dataset, data);
  element.addEventListener("click", onClick);
  return element;
}

const iconMarks = { information: "i", question: "?", warning: "!", error: "×" };

function messageBox(record) {
  const { box } = boxFrame(record.caption, "box");
  box.dataset.caption = record.caption;
  const body = document.createElement("div");
  body.className = "body";
  if (record.icon) {
    const icon = document.createElement("div");
    icon.className = `icon ${record.icon}`;
    icon.textContent = iconMarks[record.icon] || "";
    body.append(icon);
  }
  const text = document.createElement("div");
  text.className = "text";
  text.textContent = record.text;
  body.append(text);
  const buttons = document.createElement("div");
  buttons.className = "buttons";
  for (const b of record.buttons) {
    buttons.append(button(b.caption, () => act({ kind: "answer", answer: b.answer }), { answer: b.name }));
  }
  box.append(body, buttons);
  return box;
}

// The host's question about unsaved changes, in the windows' language: the terminal asks it in
// English ("NAME has unsaved changes. Save them? [yes/no/cancel]").
function questionText(question) {
  const name = (question.match(/^(.*) has unsaved changes/) || [])[1];
  return !name || name === "a project" ? "工程有未保存的修改，是否保存？" : `工程“${name}”有未保存的修改，是否保存？`;
}

function questionBox(question) {
  const { box } = boxFrame("提示", "box");
  box.dataset.caption = "提示";
  const body = document.createElement("div");
  body.className = "body";
  body.textContent = questionText(question);
  const buttons = document.createElement("div");
  buttons.className = "buttons";
  for (const [word, caption] of [["yes", "是"], ["no", "否"], ["cancel", "取消"]]) {
    buttons.append(button(caption, () => act({ kind: "reply", word }), { answer: word }));
  }
  box.append(body, buttons);
  return box;
}

function patterns(request) {
  const filter = (request.filters || [])[0];
  if (!filter) return null;
  return filter.patterns.split(";").map((p) => new RegExp("^" + p.trim().replace(/[.+^${}()|[\]\\]/g, "\\$&").replace(/\*/g, ".*").replace(/\?/g, ".") + "$", "i"));
}

function fileDialog(request) {
  const { box, bar } = boxFrame(request.title, "file-dialog");
  box.dataset.title = request.title;
  bar.append(button("×", () => act({ kind: "cancel" })));
  const where = document.createElement("div");
  where.className = "where";
  where.textContent = "查找范围：" + (folder.path ? folder.path + "/" : "./");
  const list = document.createElement("ul");
  const matchers = patterns(request);
  const entries = [];
  if (folder.path) entries.push({ name: "..", isFolder: true });
  entries.push(...folder.entries.filter((e) => e.isFolder || !matchers || matchers.some((m) => m.test(e.name))));
  const pathOf = (name) => (folder.path ? folder.path + "/" : "") + name;
  for (const entry of entries) {
    const item = document.createElement("li");
    item.className = entry.isFolder ? "folder" : "file";
    item.textContent = entry.name;
    item.dataset.name = entry.name;
    if (!entry.isFolder && folder.chosen === pathOf(entry.name)) item.classList.add("chosen");
    item.addEventListener("click", () => {
      if (entry.isFolder) return;
      folder.chosen = pathOf(entry.name);
      drawModal(state, state.file);
    });
    item.addEventListener("dblclick", () => {
      if (entry.isFolder) {
        const parts = folder.path ? folder.path.split("/") : [];
        entry.name === ".." ? parts.pop() : parts.push(entry.name);
        openFolder(parts.join("/"));
      } else {
        act({ kind: "file", path: pathOf(entry.name) });
      }
    });
    list.append(item);
  }
  const name = document.createElement("div");
  name.className = "name";
  const label = document.createElement("label");
  label.textContent = "文件名：";
  const input = document.createElement("input");
  input.id = "file-name";
  input.value = folder.chosen;
  input.addEventListener("input", () => { folder.chosen = input.value; });
  const types = document.createElement("div");
  types.className = "hint";
  types.textContent = (request.filters || []).map((f) => f.name).join("；");
  name.append(label, input);
  const buttons = document.createElement("div");
  buttons.className = "buttons";
  buttons.append(
    button("打开", () => folder.chosen && act({ kind: "file", path: folder.chosen }), { answer: "open" }),
    button("取消", () => act({ kind: "cancel" }), { answer: "cancel" }));
  box.append(where, list, name, types, buttons);
  if (!folder.loaded) openFolder(folder.path);
  return box;
}

async function openFolder(path) {
  const response = await fetch(api("/api/folder", { folder: path }));
  if (!response.ok) return;
  const listing = await response.json();
  folder = { path: listing.folder, entries: listing.entries, chosen: folder.chosen, loaded: true };
  if (state.file) drawModal(state, state.file);
}

// What was hit in a picture: the control's handle, and for a list its row and cell column.
function hit(target) {
  const widget = target.closest("[data-handle]");
  if (!widget) return null;
  const gesture = { handle: Number(widget.dataset.handle) };
  const row = target.closest("g.row");
  const list = target.closest('[data-kind="TreeList"]');
  if (row && list) {
    gesture.handle = Number(list.dataset.handle);
    gesture.row = Number(row.dataset.row);
    const cell = target.closest("svg.cell");
    if (cell) gesture.column = Number(cell.dataset.column);
  }
  return { gesture, widget };
}

function inActiveWindow(target) {
  if (asks(state) === "shell") return target.closest("#main-window");
  const inner = target.closest(".dialog");
  return inner && inner.dataset.inner === "1";
}

function onClick(event) {
  if (drag && drag.moved) return;
  const target = event.target;
  if (!inActiveWindow(target) || event.detail > 1) return;
  if (target.closest(".close-box")) {
    act({ kind: "close" });
    return;
  }
  const found = hit(target);
  if (!found) return;
  const { gesture, widget } = found;
  if (widget.dataset.kind === "Text") {
    editField(widget);
    return;
  }
  if (target.closest(".scrollbar, .list-header")) return;
  focusOn(target);
  Object.assign(gesture, { kind: "click", ctrl: event.ctrlKey || event.metaKey, shift: event.shiftKey });
  // At once: a double click's first click selects the row it then enters.
  act(gesture);
}

function onDoubleClick(event) {
  if (!inActiveWindow(event.target)) return;
  const found = hit(event.target);
  if (!found || found.gesture.row === undefined) return;
  act({ ...found.gesture, kind: "dblclick" });
}

// --- scrolling: the wheel, the scroll bar and its thumb ---

const billTree = 'svg[data-kind="Composite"]:has(> svg[data-kind="Label"])';

// The element when the pointer is over its box (also where it draws nothing), else null.
function under(element, event) {
  if (!element) return null;
  const box = element.getBoundingClientRect();
  const inside = event.clientX >= box.left && event.clientX < box.right && event.clientY >= box.top && event.clientY < box.bottom;
  return inside ? element : null;
}

function listOf(target) {
  return target.closest('[data-kind="TreeList"]');
}

function rowsOf(list) {
  const rows = list.querySelector("g.list-rows");
  return {
    top: Number(rows.dataset.top || 0), inView: Number(rows.dataset.inView || 1),
    count: Number(rows.dataset.rows || 0),
  };
}

function scrollList(list, top) {
  const { count, inView } = rowsOf(list);
  const to = Math.max(0, Math.min(top, count - inView));
  if (to === rowsOf(list).top) return;
  act({ kind: "scroll", handle: Number(list.dataset.handle), top: to });
}

function onWheel(event) {
  const list = listOf(event.target);
  if (!inActiveWindow(event.target)) return;
  const rows = Math.sign(event.deltaY) * Math.max(1, Math.round(Math.abs(event.deltaY) / 33));
  const tree = !list && asks(state) === "shell" && under($("main-window").querySelector(billTree), event);
  if (tree) {
    // The bill tree scrolls by lines from where the session has it.
    event.preventDefault();
    act({ kind: "scroll", handle: Number(tree.dataset.handle), by: rows });
    return;
  }
  if (!list) return;
  event.preventDefault();
  const pending = waiting.find((g) => g.kind === "scroll" && g.handle === Number(list.dataset.handle));
  scrollList(list, (pending ? pending.top : rowsOf(list).top) + rows);
}

// What a scroll bar shows: the first line in view, how many are in view and how many there are.
function barLines(bar) {
  return { top: Number(bar.dataset.top), inView: Number(bar.dataset.inView), count: Number(bar.dataset.rows) };
}

// A list scrolls to its first row in view, the bill tree to its first line.
function scrollBy(bar, top) {
  const list = listOf(bar);
  if (list) {
    scrollList(list, top);
    return;
  }
  const { count, inView } = barLines(bar);
  const to = Math.max(0, Math.min(top, count - inView));
  if (to !== barLines(bar).top) act({ kind: "scroll", handle: Number(bar.closest("[data-handle]").dataset.handle), top: to });
}

// Arrows step a line, the track a page; the thumb is dragged (see onMouseMove).
function onScrollBar(event) {
  const bar = event.target.closest(".scrollbar");
  if (!bar || !inActiveWindow(bar)) return false;
  const { top, inView } = barLines(bar);
  if (event.target.closest(".scroll-up")) scrollBy(bar, top - 1);
  else if (event.target.closest(".scroll-down")) scrollBy(bar, top + 1);
  else if (event.target.closest(".scroll-thumb")) {
    thumbDrag = { bar, y: event.clientY, top };
  } else {
    const thumb = bar.querySelector(".scroll-thumb").getBoundingClientRect();
    scrollBy(bar, event.clientY < thumb.top ? top - inView : top + inView);
  }
  return true;
}

function dragThumb(event) {
  const { bar, y, top } = thumbDrag;
  const room = Number(bar.dataset.track) - Number(bar.dataset.thumb);
  const { count, inView } = barLines(bar);
  thumbDrag.to = Math.round(top + (event.clientY - y) / Math.max(1, room) * (count - inView));
}

// --- column widths: the header's edges ---

const edgeReach = 4;

function headerEdge(event) {
  const column = event.target.closest("svg.column");
  if (!column) return null;
  const box = column.getBoundingClientRect();
  if (box.right - event.clientX > edgeReach) return null;
  return { list: listOf(column), column: Number(column.dataset.column), left: box.left, width: box.width };
}

// --- the keyboard: focus, keys of a list, Enter and Escape ---

// What takes the focus, in the window's order: lists, buttons, check boxes and the text fields
// one can type into.
const focusKinds = '[data-kind="TreeList"], svg[data-kind="Button"], svg[data-kind="PaneCheckButton"], svg[data-kind="CheckBox"], svg[data-kind="Text"]';

function typable(control) {
  return control.dataset.kind !== "Text" || !(control.dataset.state || "").includes("read-only");
}

function focusables() {
  const where = asks(state) === "shell" ? $("main-window") : document.querySelector('.dialog[data-inner="1"]');
  if (!where) return [];
  const tree = where.querySelector('svg[data-kind="Composite"]:has(> svg[data-kind="Label"])');
  const controls = [...where.querySelectorAll(focusKinds)]
    .filter((control) => control.dataset.enabled !== "false" && typable(control) && control.getBoundingClientRect().width > 0);
  return [...(tree && asks(state) === "shell" ? [tree] : []), ...controls];
}

function focusOn(target) {
  const control = target.closest(focusKinds) || target.closest('svg[data-kind="Composite"]:has(> svg[data-kind="Label"])');
  if (control) focused = Number(control.dataset.handle);
  drawFocus();
}

// Tab and Shift+Tab: the next or previous control takes the focus; a text field opens for
// typing.
function moveFocus(back) {
  const all = focusables();
  if (!all.length) return false;
  const at = all.findIndex((control) => Number(control.dataset.handle) === focused);
  const next = all[(at + (back ? -1 : 1) + all.length) % all.length];
  focused = Number(next.dataset.handle);
  drawFocus();
  if (next.dataset.kind === "Text") editField(next);
  return true;
}

function focusedControl() {
  return focusables().find((control) => Number(control.dataset.handle) === focused) || null;
}

function drawFocus() {
  const control = focusedControl();
  placeOver($("focus-ring"), control);
  $("focus-ring").dataset.handle = String(focused);
}

// Shows a mark over the element of a picture (hidden when there is none).
function placeOver(mark, element) {
  mark.hidden = !element;
  if (!element) return;
  const box = element.getBoundingClientRect();
  const stage = $("stage").getBoundingClientRect();
  Object.assign(mark.style, {
    left: `${box.left - stage.left}px`, top: `${box.top - stage.top}px`,
    width: `${box.width}px`, height: `${box.height}px`,
  });
}

const listKeys = ["ArrowDown", "ArrowUp", "PageDown", "PageUp", "Home", "End", "Enter"];

function onKey(event) {
  if (event.target.tagName === "INPUT" || state.ended) return false;
  const where = asks(state);
  if (event.key === "Escape") {
    if (where === "dialog") act({ kind: "close" });
    else if (where === "file") act({ kind: "cancel" });
    else return false;
    return true;
  }
  if (event.key === "Tab" && (where === "shell" || where === "dialog")) return moveFocus(event.shiftKey);
  const control = focusedControl();
  if (!control) return false;
  const ctrl = event.ctrlKey || event.metaKey;
  if (control.dataset.kind === "TreeList" && (listKeys.includes(event.key) || (ctrl && event.key === "a"))) {
    act({ kind: "key", handle: focused, key: event.key, shift: event.shiftKey, ctrl });
    return true;
  }
  if (control.dataset.kind !== "TreeList" && control.dataset.kind !== "Composite" && (event.key === "Enter" || event.key === " ")) {
    act({ kind: "click", handle: focused });
    return true;
  }
  if (control.dataset.kind === "Composite" && (event.key === "ArrowDown" || event.key === "ArrowUp")) {
    // The bill tree: the session locates the line above or below the located one, also one
    // out of view, and scrolls it into view.
    act({ kind: "key", handle: focused, key: event.key });
    return true;
  }
  return false;
}

// --- the viewport: the main window takes the room the page leaves it ---

let viewportTimer = null;

function sendViewport() {
  const stage = $("stage").getBoundingClientRect();
  const side = $("side").getBoundingClientRect();
  const frame = { width: 8, height: 30 }; // the window's border and caption around its client area
  const gap = 8;
  const width = Math.max(0, Math.floor(document.documentElement.clientWidth - stage.left - 2 * gap - side.width - frame.width));
  const height = Math.max(0, Math.floor(document.documentElement.clientHeight - stage.top - gap - frame.height));
  document.body.dataset.viewport = `${width}x${height}`;
  act({ kind: "viewport", width, height });
}

function onResize() {
  clearTimeout(viewportTimer);
  viewportTimer = setTimeout(sendViewport, 150);
}

function editField(widget) {
  if ((widget.dataset.state || "").includes("read-only") || widget.dataset.enabled === "false") return;
  const box = widget.getBoundingClientRect();
  const stage = $("stage").getBoundingClientRect();
  const input = document.createElement("input");
  input.className = "inline-edit";
  input.id = "inline-edit";
  input.value = widget.dataset.text || "";
  Object.assign(input.style, {
    left: `${box.left - stage.left}px`, top: `${box.top - stage.top}px`,
    width: `${box.width}px`, height: `${box.height}px`,
  });
  const handle = Number(widget.dataset.handle);
  focused = handle;
  drawFocus();
  let done = false;
  const finish = (send) => {
    if (done) return;
    done = true;
    input.remove();
    if (send) act({ kind: "type", handle, text: input.value });
  };
  input.addEventListener("keydown", (e) => {
    if (e.key === "Enter") finish(true);
    if (e.key === "Escape") finish(false);
    if (e.key === "Tab") {
      // Leaving by Tab types what changed, as leaving the field does, and goes on.
      e.preventDefault();
      finish(input.value !== (widget.dataset.text || ""));
      moveFocus(e.shiftKey);
    }
  });
  input.addEventListener("blur", () => finish(true));
  $("stage").append(input);
  input.focus();
  input.select();
}

function onMouseDown(event) {
  if (event.button !== 0) return;
  const edge = inActiveWindow(event.target) && headerEdge(event);
  if (edge) {
    event.preventDefault();
    widening = { ...edge, x: event.clientX, to: edge.width };
    return;
  }
  if (onScrollBar(event)) {
    event.preventDefault();
    return;
  }
  if (asks(state) !== "shell") return;
  const found = hit(event.target);
  if (!found || found.gesture.row === undefined || !event.target.closest("#main-window")) return;
  drag = { gesture: found.gesture, x: event.clientX, y: event.clientY, moved: false };
}

function onMouseMove(event) {
  if (widening) {
    widening.to = Math.max(16, Math.round(widening.width + event.clientX - widening.x));
    return;
  }
  if (thumbDrag) {
    dragThumb(event);
    return;
  }
  document.body.classList.toggle("widening", Boolean(inActiveWindow(event.target) && headerEdge(event)));
  if (!drag) return;
  if (Math.abs(event.clientX - drag.x) + Math.abs(event.clientY - drag.y) > 6) {
    drag.moved = true;
    document.body.classList.add("dragging");
  }
  if (drag.moved) {
    showDropTarget(dropTarget(event));
    followEdge(dragEdge(event));
  }
}

// Where a drag lets go: the bill tree or the list the pointer is over.
function dropTarget(event) {
  const under = document.elementFromPoint(event.clientX, event.clientY);
  const onto = under && under.closest("#main-window [data-handle]");
  if (!onto) return null;
  return listOf(onto) || onto.closest('svg[data-kind="Composite"]:has(> svg[data-kind="Label"])') || onto;
}

function showDropTarget(target) {
  placeOver($("drop-target"), target);
}

// A drag resting near a list's top or bottom edge scrolls it a row at a time, as a desktop list
// does, until the pointer leaves the edge or lets go.
const autoScrollReach = 16;
const autoScrollEvery = 120;
const listHeader = 20;
let autoScroll = null;

function dragEdge(event) {
  const target = dropTarget(event);
  const list = target && listOf(target);
  if (!list) return null;
  // The list's own frame: its element's box also holds what its rows draw beyond it.
  const box = (list.querySelector(".list-border") || list).getBoundingClientRect();
  const rows = box.top + listHeader;
  const step = event.clientY < rows + autoScrollReach && event.clientY >= rows ? -1
    : event.clientY >= box.bottom - autoScrollReach ? 1 : 0;
  return step ? { handle: list.dataset.handle, step } : null;
}

function autoScrollTick() {
  const list = document.querySelector(`#main-window [data-kind="TreeList"][data-handle="${autoScroll.handle}"]`);
  if (!list) return;
  const pending = waiting.find((g) => g.kind === "scroll" && g.handle === Number(autoScroll.handle));
  scrollList(list, (pending ? pending.top : rowsOf(list).top) + autoScroll.step);
}

function followEdge(edge) {
  if (autoScroll && edge && autoScroll.handle === edge.handle && autoScroll.step === edge.step) return;
  if (autoScroll) clearInterval(autoScroll.timer);
  autoScroll = edge && { ...edge, timer: setInterval(autoScrollTick, autoScrollEvery) };
}

function onMouseUp(event) {
  if (widening) {
    const { list, column, to, width } = widening;
    widening = null;
    if (to !== width) act({ kind: "column", handle: Number(list.dataset.handle), column, width: to });
    return;
  }
  if (thumbDrag) {
    const { bar, to } = thumbDrag;
    thumbDrag = null;
    if (to !== undefined) scrollBy(bar, to);
    return;
  }
  if (!drag) return;
  const { gesture, moved } = drag;
  followEdge(null);
  document.body.classList.remove("dragging");
  showDropTarget(null);
  setTimeout(() => { drag = null; }, 0);
  if (!moved) return;
  const under = document.elementFromPoint(event.clientX, event.clientY);
  const onto = under && under.closest("#main-window [data-handle]");
  if (!onto) return;
  act({ ...gesture, kind: "drag", onto: Number(onto.dataset.handle) });
}

function setUp() {
  for (const [id, line] of [["undo", "undo"], ["redo", "redo"], ["save", "save"]]) {
    $(id).addEventListener("click", () => act({ kind: "command", line }));
  }
  $("command-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const line = $("command-line").value.trim();
    if (!line) return;
    $("command-line").value = "";
    act({ kind: "command", line });
  });
  const stage = $("stage");
  stage.addEventListener("click", onClick);
  stage.addEventListener("dblclick", onDoubleClick);
  stage.addEventListener("mousedown", onMouseDown);
  document.addEventListener("mousemove", onMouseMove);
  document.addEventListener("mouseup", onMouseUp);
  document.addEventListener("click", () => {
    if (openMenu) { openMenu = null; drawMenu(state.menu || []); }
  });
  stage.addEventListener("wheel", onWheel, { passive: false });
  window.addEventListener("resize", onResize);
  document.addEventListener("keydown", (event) => {
    if (onKey(event)) {
      event.preventDefault();
      return;
    }
    if (!(event.ctrlKey || event.metaKey) || event.target.tagName === "INPUT") return;
    const line = { z: "undo", y: "redo", s: "save" }[event.key.toLowerCase()];
    if (line) {
      event.preventDefault();
      act({ kind: "command", line });
    }
  });
  // Closing the page with unsaved changes asks, as quitting does.
  window.addEventListener("beforeunload", (event) => {
    if (state.dirty && !state.ended) {
      event.preventDefault();
      event.returnValue = "unsaved";
    }
  });
  poll().catch(() => {});
  sendViewport();
}

setUp();
