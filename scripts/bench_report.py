#!/usr/bin/env python3
"""The report of scripts/bench: whole-process start-up in a real window, peak memory over scripted
playthroughs, the Google Benchmark results, each performance target with its figure and whether it is met, and
how the costs grow. Run by scripts/bench, which sets the POPPET_BENCH_* variables."""
import glob, json, os, re, shutil, signal, statistics, subprocess, sys, tempfile, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench_growth  # noqa: E402

ROOT = os.environ["POPPET_BENCH_ROOT"]; BUILD = os.environ["POPPET_BENCH_BUILD"]; OUT = os.environ["POPPET_BENCH_OUT"]
RUNS = int(os.environ["POPPET_BENCH_RUNS"]); DISPLAY = os.environ.get("POPPET_BENCH_DISPLAY", "")
PROFILE = os.environ.get("POPPET_BENCH_PROFILE") == "1"; REPS = int(os.environ["POPPET_BENCH_REPS"])
POPPET = os.path.join(BUILD, "poppet")
FIRST_FRAME = "Startup: first frame presented "
INTERACTIVE = "Startup: first screen interactive "
LONGEST = "Startup: longest frame "
rows, notes, misses = [], [], []

def ms(v): return "—" if v is None else (f"{v * 1e3:.2f} µs" if v < 0.01 else f"{v * 1e3:.1f} µs" if v < 1 else f"{v:.2f} ms" if v < 10 else f"{v:.1f} ms")
def us(v): return "—" if v is None else f"{v:.1f} µs"
def row(measure, median, worst, target, met):
    rows.append((measure, median, worst, target, "—" if met is None else ("yes" if met else "**no**")))
    if met is False: misses.append(measure)

# ---- whole-process start-up ------------------------------------------------------------------------
def number_after(text, marker):
    at = text.find(marker)
    if at < 0: return None
    m = re.match(r"\s*([0-9.]+)", text[at + len(marker):])
    return float(m.group(1)) if m else None

def run_once(data_dir, windowed, extra=()):
    """Starts the game once; seconds from just before the spawn to its first-frame and interactive lines."""
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
    args = [POPPET, "--timings", "--quit-when-interactive", "--data-dir", data_dir, *extra]
    if windowed: env["DISPLAY"] = DISPLAY; env.pop("SDL_VIDEODRIVER", None); env.pop("WAYLAND_DISPLAY", None)
    else: args += ["--headless", "--frames", "3600"]
    start = time.monotonic()
    p = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, bufsize=0)
    out, first, inter = b"", None, None
    os.set_blocking(p.stdout.fileno(), True)
    deadline = start + 30
    while True:
        if time.monotonic() > deadline:
            p.kill(); break
        chunk = p.stdout.read1(65536) if hasattr(p.stdout, "read1") else os.read(p.stdout.fileno(), 65536)
        if not chunk: break
        out += chunk
        if first is None and FIRST_FRAME.encode() in out: first = time.monotonic() - start
        if inter is None and INTERACTIVE.encode() in out: inter = time.monotonic() - start
    p.wait()
    text = out.decode("utf-8", "replace")
    return dict(ok=p.returncode == 0 and inter is not None, first=first, inter=inter,
                longest=number_after(text, LONGEST), own_first=number_after(text, FIRST_FRAME),
                own_inter=number_after(text, INTERACTIVE), text=text)

def find_file(root, name):
    for d, _, files in os.walk(root):
        if name in files: return os.path.join(d, name)
    return None

def seed_later_start(scratch):
    """A folder after one first start whose player agreed to the policy (a tap on its button), so a later
    start opens straight on the showroom."""
    seed = os.path.join(scratch, "seed")
    script = os.path.join(scratch, "agree.script")
    with open(script, "w") as f: f.write(AGREE)
    subprocess.run([POPPET, "--headless", "--script", script, "--data-dir", seed], capture_output=True,
                   env=dict(os.environ, SDL_AUDIODRIVER="dummy"), timeout=600)
    prefs = find_file(seed, "prefs.json")
    try:
        with open(prefs) as f: doc = json.load(f)
        ints = doc.setdefault("ints", {})
        if ints.get("HasAcceptedPolicy") != 1:
            notes.append("later start: the policy tap did not store its answer; the prepared data folder sets HasAcceptedPolicy itself")
            ints["HasAcceptedPolicy"] = 1
            with open(prefs, "w") as f: json.dump(doc, f, indent="\t")
    except (OSError, TypeError, ValueError) as e:
        notes.append(f"later start: the prepared data folder's prefs.json could not be read ({e}); later starts may show the policy")
    return seed

AGREE = "wait 240\ntap 270 810\nwait 60\nquit\n"

def median(v): return statistics.median(v) if v else None

def startup_cases():
    scratch = tempfile.mkdtemp(prefix="poppet-bench-start-")
    samples = {}
    try:
        seed = seed_later_start(scratch)
        for case, later in (("first start", False), ("later start", True)):
            runs = []
            for i in range(RUNS):
                d = os.path.join(scratch, f"{case.split()[0]}-{i}")
                if later: shutil.copytree(seed, d)
                r = run_once(d, windowed=True)
                shutil.rmtree(d, ignore_errors=True)
                if not r["ok"]:
                    notes.append(f"{case}: run {i + 1} failed; last output: " + r["text"][-400:].replace("\n", " | "))
                    continue
                if later and "PolicyAgreement" in r["text"]:
                    pass
                runs.append(r)
            samples[case] = runs
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    with open(os.path.join(OUT, "startup.json"), "w") as f:
        json.dump({k: [{x: r[x] for x in ("first", "inter", "longest", "own_first", "own_inter")} for r in v] for k, v in samples.items()}, f, indent=1)
    return samples

if DISPLAY:
    samples = startup_cases()
    for case, interactive_target in (("first start", 800.0), ("later start", 500.0)):
        runs = samples.get(case, [])
        if not runs:
            row(f"Process start → first frame, {case} (window, Xvfb)", "—", "—", "≤ 80 ms", False); continue
        ff = [r["first"] * 1e3 for r in runs if r["first"] is not None]
        it = [r["inter"] * 1e3 for r in runs if r["inter"] is not None]
        lf = [r["longest"] for r in runs if r["longest"] is not None]
        n = f"{len(runs)} runs"
        row(f"Process start → first frame, {case} (window, Xvfb, {n})", ms(median(ff)), ms(max(ff)), "≤ 80 ms", median(ff) <= 80)
        row(f"Process start → interactive showroom, {case} (window, Xvfb, {n})", ms(median(it)), ms(max(it)),
            "—" if interactive_target is None else f"≤ {interactive_target:.0f} ms",
            None if interactive_target is None else median(it) <= interactive_target)
        if lf: row(f"Longest frame from first frame to interactive, {case}", ms(median(lf)), ms(max(lf)), "≤ 50 ms", max(lf) <= 50)
else:
    notes.append("no Xvfb display could be started: the windowed start-up timings were not measured")

# The start-up program of the splash work (seeded later starts: 20 dolls, offline, start-up ads), when built.
bench_startup = find_file(BUILD, "bench_startup")
if bench_startup and DISPLAY:
    env = dict(os.environ, DISPLAY=DISPLAY, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    r = subprocess.run([bench_startup, "--program", POPPET, "--runs", str(RUNS)], capture_output=True, text=True, env=env, timeout=1800)
    with open(os.path.join(OUT, "bench_startup.txt"), "w") as f: f.write(r.stdout + r.stderr)
    case = None
    for line in r.stdout.splitlines():
        if line and not line.startswith(" ") and not line.startswith("bench_startup"): case = line.strip()
        m = re.match(r"\s+process start -> (first frame|interactive)\s+median\s+([0-9.]+) ms\s+max\s+([0-9.]+) ms\s+\(target <= ([0-9.]+) ms\)", line)
        if m and case and not case.startswith("first start"):
            what, med, mx, tgt = m.group(1), float(m.group(2)), float(m.group(3)), float(m.group(4))
            row(f"Process start → {what}, {case} (bench_startup)", ms(med), ms(mx), f"≤ {tgt:.0f} ms", med <= tgt)
        m = re.match(r"\s+longest frame in between\s+median\s+([0-9.]+) ms\s+max\s+([0-9.]+) ms", line)
        if m and case and not case.startswith("first start"):
            row(f"Longest start-up frame, {case} (bench_startup)", ms(float(m.group(1))), ms(float(m.group(2))), "≤ 50 ms", float(m.group(2)) <= 50)
elif not bench_startup:
    notes.append("bench_startup (seeded later starts with saved dolls) is not built yet: its cases are not in the table")

# ---- peak memory over a scripted headless playthrough --------------------------------------------------
PLAY = """# Through the game as a player goes (window points of the 540x960 view): the splash, the policy,
# the showroom, a new doll dressed from several tabs with the list scrolled, the shop, a save, settings.
wait 240
tap 270 810
wait 90
tap 58 848
wait 150
tap 145 650
wait 20
tap 205 770
wait 20
tap 235 650
wait 20
tap 335 770
wait 20
tap 325 650
wait 20
tap 205 770
wait 20
tap 413 650
wait 20
tap 335 770
wait 20
tap 500 650
wait 20
tap 205 770
wait 20
drag 270 900 270 700 20
wait 30
drag 270 700 270 900 20
wait 30
tap 398 130
wait 120
key back
wait 90
tap 485 130
wait 180
key back
wait 90
key back
wait 120
tap 52 128
wait 90
key back
wait 60
tap 488 688
wait 90
key back
wait 60
quit
"""
def peak_rss(play=PLAY, windowed=False):
    """Peak resident memory of the game (MiB) over one run of a script, and its exit status. In a window the
    display server is a separate process, so only the game is measured."""
    scratch = tempfile.mkdtemp(prefix="poppet-bench-rss-")
    script = os.path.join(scratch, "play.script")
    with open(script, "w") as f: f.write(play)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    args = ["/usr/bin/time", "-v", POPPET, "--script", script, "--data-dir", os.path.join(scratch, "data")]
    if windowed: env["DISPLAY"] = DISPLAY; env.pop("SDL_VIDEODRIVER", None)
    else: args.insert(3, "--headless")
    try:
        r = subprocess.run(args, capture_output=True, text=True, env=env, timeout=600)
        with open(os.path.join(OUT, "playthrough-time.txt"), "w") as f: f.write(r.stderr[-4000:])
        m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", r.stderr)
        return (int(m.group(1)) / 1024.0 if m else None), r.returncode
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

RSS_RUNS = 1 if REPS == 1 else 3
rss_runs = [peak_rss() for _ in range(RSS_RUNS)]
rss = [v for v, rc in rss_runs if v is not None]
if rss:
    row(f"Peak RSS over a scripted headless playthrough ({RSS_RUNS} run{'s' if RSS_RUNS > 1 else ''})", f"{median(rss):.1f} MiB", f"{max(rss):.1f} MiB", "≤ 100 MiB", max(rss) <= 100)
    if any(rc != 0 for _, rc in rss_runs): notes.append("the playthrough exited with a failure status in some runs (see playthrough-time.txt)")
    if max(rss) > 100:
        # Where memory goes: the content's pictures decoded to RGBA (a software texture keeps a second copy).
        import struct
        pics = []
        for path in glob.glob(os.path.join(BUILD, "content", "**", "*.png"), recursive=True):
            with open(path, "rb") as f: head = f.read(24)
            if head[:8] == b"\x89PNG\r\n\x1a\n":
                w, h = struct.unpack(">II", head[16:24]); pics.append((w * h * 4 / 2**20, os.path.relpath(path, os.path.join(BUILD, "content")), w, h))
        pics.sort(reverse=True)
        if pics:
            notes.append(f"peak RSS: the content's {len(pics)} pictures take {sum(p[0] for p in pics):.0f} MiB decoded to RGBA; the largest: "
                         + ", ".join(f"{n} {w}x{h} ({m:.1f} MiB)" for m, n, w, h in pics[:5])
                         + ". A picture drawn by the software back end is also held as its texture (a second copy).")
else:
    notes.append("peak RSS: /usr/bin/time reported nothing")
if DISPLAY:
    win = [v for v, rc in (peak_rss(windowed=True) for _ in range(RSS_RUNS)) if v is not None]
    if win: row(f"Peak RSS over the same playthrough in a window (Xvfb, {RSS_RUNS} run{'s' if RSS_RUNS > 1 else ''})",
                f"{median(win):.1f} MiB", f"{max(win):.1f} MiB", "≤ 100 MiB", max(win) <= 100)

def play_until_tab(k):
    """The playthrough cut off after its k-th inventory tab (k = 0: the dress room just opened)."""
    out, tabs = [], 0
    for line in PLAY.splitlines():
        if re.match(r"tap \d+ 650$", line):
            if tabs == k: break
            tabs += 1
        out.append(line)
    return "\n".join(out + ["wait 30", "quit", ""])

TAB_COUNTS = (0, 1, 3, 5)
rss_by_tabs = [(k, peak_rss(play_until_tab(k))[0]) for k in TAB_COUNTS]

# ---- Google Benchmark results ------------------------------------------------------------------------------
UNIT = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
results = {}
for path in sorted(glob.glob(os.path.join(OUT, "bench_*.json"))):
    prog = os.path.basename(path)[:-5]
    try:
        with open(path) as f: doc = json.load(f)
    except Exception:
        err = open(path[:-5] + ".err").read()[-300:] if os.path.exists(path[:-5] + ".err") else ""
        notes.append(f"{prog}: no usable output ({err.strip() or 'empty'})"); continue
    for b in doc.get("benchmarks", []):
        if b.get("error_occurred") or b.get("skipped"):
            name = re.sub(r"/(iterations:\d+|manual_time|real_time|min_time:[0-9.]+)", "", b.get("run_name", b["name"]))
            msg = f"{prog} {name}: skipped: {b.get('error_message') or b.get('skip_message', '')}"
            if msg not in notes: notes.append(msg)
            continue
        agg = b.get("aggregate_name")
        if b.get("run_type") == "aggregate" and agg not in ("median",): continue
        name = re.sub(r"/(iterations:\d+|manual_time|real_time|min_time:[0-9.]+)", "", b.get("run_name", b["name"]))
        results[(prog, name)] = b

def fig(b):
    return b["real_time"] * UNIT[b["time_unit"]]

SCREEN = {"BM_Showroom_10DollsAndEffect": "showroom, 10 dolls + effect", "BM_Settings_OverShowroom": "settings over the showroom",
          "BM_DressRoom_ScrollingFullestCategory": "dress room, scrolling its fullest category", "BM_Shop_EveryCollection": "shop, every collection"}
used = set()
for (prog, name), b in results.items():
    if prog != "bench_game_screens" or name not in SCREEN: continue
    used.add((prog, name)); s = SCREEN[name]; c = b
    row(f"CPU per frame, {s} (p50 / p99, recording renderer)", us(c.get("cpu_p50_us")), us(c.get("cpu_p99_us")) + " p99", "p99 < 2 ms", c.get("cpu_p99_us", 1e9) < 2000)
    row(f"Longest frame, {s} (main-thread CPU / wall)", us(c.get("cpu_max_us")), us(c.get("wall_max_us")) + " wall", "≤ 50 ms", c.get("cpu_max_us", 1e9) <= 50000)
    row(f"Draw calls per frame, {s}", f"{c.get('draw_calls_p50', 0):.0f}", f"{c.get('draw_calls_max', 0):.0f} max", "—", None)
    if "open_cpu_ms" in c:
        wall = c.get("open_longest_wall_ms")
        longest = max(c["open_longest_frame_ms"], wall if wall is not None else 0.0)
        row(f"First opening, {s} (cold; CPU summed over {c.get('open_frames', 0):.0f} frames / longest frame, CPU and wall)",
            ms(c["open_cpu_ms"]), ms(c["open_longest_frame_ms"]) + " frame" + ("" if wall is None else f", {ms(wall)} wall"),
            "frame ≤ 50 ms", longest <= 50)

# ---- the frame and the showroom's targets, and how the costs grow --------------------------------------------
def cpu(b): return b["cpu_time"] * UNIT[b["time_unit"]]
def pick(prog, name): return results.get((f"bench_{prog}", name))
def series(prog, name, sizes, f=fig):
    pts = []
    for n in sizes:
        b = pick(prog, f"{name}/{n}")
        if b is not None: used.add((f"bench_{prog}", f"{name}/{n}"))
        pts.append((n, None if b is None else f(b)))
    return pts

saved = series("game_showroom", "BM_ShowroomFrameWithSavedDolls", (10, 100, 1000), cpu)
if saved[0][1] and saved[-1][1]:
    ratio = saved[-1][1] / saved[0][1]
    row("Game CPU per showroom frame, 1,000 saved dolls against 10 (headless, 10 placed)", f"{ratio:.2f}×",
        f"{ms(saved[0][1])} → {ms(saved[-1][1])}", "≤ 2×", ratio <= 2.0)
warm = series("game_showroom", "BM_ShowroomOpenWarm", (10, 100, 1000))
if warm[-1][1] is not None:
    kind = bench_growth.classify(warm)[0]
    row("Warm showroom open, 1,000 saved dolls, growing linearly", ms(warm[-1][1]), kind, "≤ 200 ms, linear",
        warm[-1][1] <= 200 and kind in ("flat", "linear"))
placed = series("game_showroom", "BM_ShowroomFramePlacedDolls", (1, 5, 10, 20), cpu)
for n in (10, 20):
    b = pick("game_showroom", f"BM_ShowroomFramePlacedDolls/{n}")
    if b is not None and b.get("draw_calls") is not None:
        row(f"Draw calls per frame, showroom with {n} placed dolls", f"{b['draw_calls']:.0f}", "—", f"≤ {n + 10}", b["draw_calls"] <= n + 10)
row("Whole-process CPU per frame of the 10-doll showroom against LÖVE's peer scene", "—", "—", "≤ 0.5×", None)
row("Frame time per textured megapixel of the dress room against LÖVE's (15 and 2 renderer threads)", "—", "—", "≤ 1×", None)
notes.append("the two figures against LÖVE need the side-by-side peer run (the engines are not part of this tree): not measured here")

IDLE = (3.0, 8.0)   # seconds left on the showroom; the difference of the two runs is the idle part
def idle_share():
    """Share of one core the game uses on an idle showroom in a window (a later start, no effect), from the
    difference of CPU and wall time between a short and a long stay, so the start-up cancels out. No script:
    a script counts frames, and so keeps every frame coming; the run ends on SIGTERM, the clean way."""
    scratch = tempfile.mkdtemp(prefix="poppet-bench-idle-")
    try:
        seed = seed_later_start(scratch)
        env = dict(os.environ, DISPLAY=DISPLAY, SDL_AUDIODRIVER="dummy"); env.pop("SDL_VIDEODRIVER", None)
        got = []
        for seconds in IDLE:
            d = os.path.join(scratch, f"idle-{seconds:g}"); shutil.copytree(seed, d)
            before = os.times(); start = time.monotonic()
            game = subprocess.Popen([POPPET, "--data-dir", d], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
            time.sleep(seconds)
            game.send_signal(signal.SIGTERM)
            try:
                game.wait(timeout=60)
            except subprocess.TimeoutExpired:
                game.kill(); game.wait()
            wall = time.monotonic() - start; after = os.times()
            got.append((after.children_user + after.children_system - before.children_user - before.children_system, wall))
        (c0, w0), (c1, w1) = got
        return (c1 - c0) / (w1 - w0) if w1 > w0 else None
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
if DISPLAY:
    share = idle_share()
    if share is not None: row("Idle showroom without an effect, CPU in a window (share of one core)", f"{share * 100:.1f} %", "—", "≤ 2 %", share <= 0.02)

def grow(label, pts, unit, size_name):
    if all(c is None for _, c in pts): return
    kind, _ = bench_growth.classify(pts)
    row(f"Growth: {label}", bench_growth.describe(pts, unit, size_name), "—", "flat or linear", kind in ("flat", "linear"))
grow("game CPU per showroom frame against dolls on the stage (headless)", [(n, None if c is None else c * 1e3) for n, c in placed], "µs", "doll")
grow("cold showroom open (new run: catalogue, atlases and record read) against saved dolls",
     series("game_showroom", "BM_ShowroomOpenCold", (0, 10, 100, 1000)), "ms", "saved doll")
grow("game CPU per showroom frame against saved dolls", [(n, None if c is None else c * 1e3) for n, c in saved], "µs", "saved doll")
grow("warm showroom open against saved dolls", warm, "ms", "saved doll")
grow("user save against saved dolls", series("game_catalogue", "BM_UserSave", (10, 100, 1000)), "ms", "doll")
grow("peak RSS (headless) against inventory tabs opened", rss_by_tabs, "MiB", "tab")


TARGETS = {  # (program, benchmark) -> (label, target ms, figure)
    ("bench_game_catalogue", "BM_UserSave/100"): ("User save, 100 dolls (document + file write)", 5.0, fig),
    ("bench_engine_render", "BM_Sprites2000OneAtlas_RecordingWholeFrame"): ("2,000 sprites, whole frame CPU (recording)", 1.0, fig),
    ("bench_engine_render", "BM_Sprites2000OneAtlas_RecordingRenderPhase"): ("2,000 sprites, render phase CPU (recording)", 1.0, fig),
    ("bench_game_catalogue", "BM_DollLookupsById"): ("Catalogue lookup by id (one of a doll's 23)", 0.020,
        lambda b: 1e3 / b["items_per_second"] if b.get("items_per_second") else fig(b) / 23),
    ("bench_game_doll", "BM_BuildDollWarm"): ("Doll built from a record, atlases cached", 2.0, fig),
    ("bench_game_doll", "BM_TenDollsFrame"): ("Frame of 10 dressed dolls (recording)", 2.0, fig),
    ("bench_startup_firstframe", "BM_ProcessStartToFirstFrame"): ("Process start → first frame, headless", 80.0, fig),
    ("bench_engine_ui", "BM_InventoryScrolling"): ("Scrolling inventory, CPU per frame", 2.0, lambda b: cpu(b)),
}
for key, (label, target, f) in TARGETS.items():
    if key not in results: continue
    used.add(key); v = f(results[key])
    extra = f" — {results[key].get('draw_calls'):.0f} draw calls" if results[key].get("draw_calls") is not None else ""
    row(label + extra, ms(v), "—", f"< {ms(target)}" if target >= 0.1 else f"< {target * 1e3:.0f} µs", v < target)
for (prog, name), b in sorted(results.items()):
    if (prog, name) in used: continue
    if b.get("aggregate_name") in ("BigO", "RMS"): continue
    counters = ", ".join(f"{k} {v:.4g}" for k, v in b.items() if k.endswith(("_calls", "_ms", "_us", "_bytes", "runs")) and isinstance(v, (int, float)) and k not in ("real_time", "cpu_time"))
    row(f"{prog} {name}" + (f" ({counters})" if counters else ""), ms(fig(b)), "—", "—", None)

missing = [l.strip() for l in open(os.path.join(OUT, "missing.txt")) if l.strip()]
if missing: notes.append("not built yet, skipped: " + ", ".join(missing))

# ---- where the time goes, for a missed per-frame target -----------------------------------------------------
screens_prog = find_file(BUILD, "bench_game_screens")
missed_screens = [n for (p, n), b in results.items() if p == "bench_game_screens" and n in SCREEN and (b.get("cpu_p99_us", 0) >= 2000 or b.get("cpu_max_us", 0) > 50000 or b.get("open_longest_frame_ms", 0) > 50)]
profiles = []
def perf_summary(args, env, label):
    """Top symbols and libraries of one run under perf (cpu-clock sampling, every thread of the process)."""
    data = os.path.join(OUT, "perf-" + re.sub(r"[^A-Za-z0-9]+", "-", label) + ".data")
    r = subprocess.run(["perf", "record", "-q", "-F", "2000", "-e", "cpu-clock", "-o", data, "--", *args],
                       capture_output=True, text=True, env=env, timeout=600)
    if r.returncode != 0 and not os.path.exists(data):
        notes.append(f"perf record failed for {label}: {r.stderr.strip()[-200:]}"); return
    out = []
    for sort, limit in (("dso", 8), ("symbol", 15)):
        rep = subprocess.run(["perf", "report", "-i", data, "--stdio", "--no-children", "--sort", sort, "--percent-limit", "1"],
                             capture_output=True, text=True)
        out += [f"-- by {sort} --"] + [re.sub(r"\s+(-\s+)*$", "", l) for l in rep.stdout.splitlines() if l.strip() and not l.startswith("#")][:limit]
    profiles.append((label, out))

later_missed = any(m.startswith("Process start → interactive showroom, later start") or m.startswith("Process start → first frame")
                   for m in misses)
if PROFILE and DISPLAY and later_missed and shutil.which("perf"):
    scratch = tempfile.mkdtemp(prefix="poppet-bench-prof-")
    try:
        seed = seed_later_start(scratch)
        env = dict(os.environ, DISPLAY=DISPLAY, SDL_AUDIODRIVER="dummy"); env.pop("SDL_VIDEODRIVER", None)
        perf_summary([POPPET, "--timings", "--quit-when-interactive", "--data-dir", seed], env, "a later start in the window")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

if PROFILE and screens_prog and missed_screens and shutil.which("perf"):
    for name in missed_screens:
        perf_summary([screens_prog, f"--benchmark_filter=^{name}(/|$)", "--benchmark_repetitions=1"], dict(os.environ), name)

# ---- the table ---------------------------------------------------------------------------------------------------
lines = ["# Poppet performance", "",
         f"Release build (RelWithDebInfo), {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}; benchmark medians of {REPS} repetitions, "
         f"start-up medians of {RUNS} runs; load average at the end {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores.", "",
         "| Measure | Median | Max / p99 | Target | Met |", "|---|---|---|---|---|"]
for r in rows: lines.append("| " + " | ".join(str(x).replace("|", "/") for x in r) + " |")
lines.append("")
if misses: lines += ["Targets missed: " + "; ".join(misses) + ".", ""]
for name, prof in profiles:
    lines += [f"Where the time goes: {name} (perf, cpu-clock samples over every thread):", "", "```"] + prof + ["```", ""]
if notes: lines += ["Notes:", ""] + [f"- {n}" for n in notes] + [""]
report = "\n".join(lines)
with open(os.path.join(BUILD, "bench-report.md"), "w") as f: f.write(report)
print(report)
