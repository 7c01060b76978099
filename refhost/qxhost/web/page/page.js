// The page of qxhost serve. It draws the pictures the session publishes and sends what the
// person does as gestures naming the control's window handle; the session turns each into the
// qxhost command it equals and runs it. Nothing here changes a window by itself.
"use strict";

const token = new URLSearchParams(location.search).get("token") || "";
const $ = (id) => document.getElementById(id);
let state = { version: 0 };
let busy = false;
let openMenu = null;
let pendingClick = null;
let drag = null;
let folder = { path: "", entries: [], chosen: "" };

function api(path, params = {}) {
  const query = new URLSearchParams({ token, ...params });
  return `${path}?${query}`;
}

async function poll() {
  for (;;) {
    try {
      const response = await fetch(api("/api/state", { since: state.version }));
      if (!response.ok) throw new Error(response.status);
      show(await response.json());
      if (state.ended) return;
    } catch (error) {
      await new Promise((resolve) => setTimeout(resolve, 1000));
    }
  }
}

async function act(gesture) {
  if (busy || state.ended) return;
  busy = true;
  document.body.dataset.busy = "1";
  try {
    const response = await fetch(api("/api/act"), {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(gesture),
    });
    const reply = await response.json();
    // A newer state carries the failure itself: said once, there.
    const newer = reply.version > state.version;
    if (!reply.ok && reply.error && !newer) note(reply.error, true);
    if (newer) {
      const fresh = await fetch(api("/api/state", { since: state.version }));
      show(await fresh.json());
    }
  } finally {
    busy = false;
    document.body.dataset.busy = "0";
  }
}

function note(text, isError) {
  const output = $("output");
  const line = document.createElement("span");
  if (isError) line.className = "error";
  line.textContent = text.endsWith("\n") ? text : text + "\n";
  output.append(line);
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
  $("undo").disabled = !(next.undo && next.undo.length);
  $("undo").title = next.undo && next.undo.length ? "撤销：" + next.undo[next.undo.length - 1] + " (Ctrl+Z)" : "撤销 (Ctrl+Z)";
  $("redo").disabled = !(next.redo && next.redo.length);
  drawCommands(next.commands || []);
  if (next.output) note(next.output, false);
  if (next.error) note(next.error, true);
  drawModal(next, previousFile);
  if (next.ended) {
    const ended = $("ended");
    ended.textContent = `qxhost 会话已结束（${next.endReason}）。可以关闭此页。`;
    ended.hidden = false;
  }
}

function drawCommands(lines) {
  const list = $("commands");
  list.replaceChildren(...lines.map((line) => {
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
  Object.assign(gesture, { kind: "click", ctrl: event.ctrlKey || event.metaKey, shift: event.shiftKey });
  if (gesture.row !== undefined && asks(state) === "shell") {
    // A double click may follow: the single click waits for it.
    clearTimeout(pendingClick);
    pendingClick = setTimeout(() => { pendingClick = null; act(gesture); }, 300);
    return;
  }
  act(gesture);
}

function onDoubleClick(event) {
  if (!inActiveWindow(event.target)) return;
  const found = hit(event.target);
  if (!found || found.gesture.row === undefined) return;
  clearTimeout(pendingClick);
  pendingClick = null;
  act({ ...found.gesture, kind: "dblclick" });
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
  });
  input.addEventListener("blur", () => finish(true));
  $("stage").append(input);
  input.focus();
  input.select();
}

function onMouseDown(event) {
  if (event.button !== 0 || asks(state) !== "shell") return;
  const found = hit(event.target);
  if (!found || found.gesture.row === undefined || !event.target.closest("#main-window")) return;
  drag = { gesture: found.gesture, x: event.clientX, y: event.clientY, moved: false };
}

function onMouseMove(event) {
  if (!drag) return;
  if (Math.abs(event.clientX - drag.x) + Math.abs(event.clientY - drag.y) > 6) {
    drag.moved = true;
    document.body.classList.add("dragging");
  }
}

function onMouseUp(event) {
  if (!drag) return;
  const { gesture, moved } = drag;
  document.body.classList.remove("dragging");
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
  document.addEventListener("keydown", (event) => {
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
  poll();
}

setUp();
