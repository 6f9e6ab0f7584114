#!/usr/bin/env python3
"""Checks the installed game and its Debian package.

  check_install.py tree --build BUILD --prefix PREFIX   install BUILD into PREFIX (an empty or missing
                                                        folder), check the tree, start the installed game
  check_install.py deb --build BUILD --deb FILE.deb     check the package's file list, dependencies and
                                                        stripped binary (and its debug-symbols package)

Both compare against the same list: the files the game needs (binary, content, desktop entry, AppStream
metainfo, icons, man page, docs) and nothing else. Exit status 0 when every check holds; each failed check
is printed on its own line.
"""
import argparse
import gzip
import os
import re
import struct
import subprocess
import sys
import tempfile

APP_ID = "com.poppet.dressup"
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
DEPENDENCIES = ["libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0", "libsqlite3-0"]
# The fallback faces for names in other scripts and emoji: the game runs without them.
RECOMMENDATIONS = ["fonts-noto-core", "fonts-droid-fallback", "fonts-symbola"]

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
    return ok


def cache_value(build, name):
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^%s:[A-Z]+=(.*)$" % re.escape(name), line.strip())
            if m:
                return m.group(1)
    return None


def project_version(build):
    return cache_value(build, "CMAKE_PROJECT_VERSION") or cache_value(build, "Poppet_VERSION")


def bin_dir(build):
    return cache_value(build, "POPPET_INSTALL_BINDIR") or "bin"


def expected_files(build):
    """Paths relative to the prefix."""
    content = os.path.join(build, "content")
    files = {bin_dir(build) + "/poppet"}
    for root, _, names in os.walk(content):
        for name in names:
            rel = os.path.relpath(os.path.join(root, name), content)
            files.add("share/poppet/content/" + rel)
    files.add("share/applications/%s.desktop" % APP_ID)
    files.add("share/metainfo/%s.metainfo.xml" % APP_ID)
    for size in ICON_SIZES:
        files.add("share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID))
    files.add("share/icons/hicolor/scalable/apps/%s.svg" % APP_ID)
    files.add("share/man/man6/poppet.6.gz")
    for doc in ["copyright", "changelog.gz", "README.md", "examples/tour.txt"]:
        files.add("share/doc/poppet/" + doc)
    return files


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def compare(found, wanted, where):
    for missing in sorted(wanted - found):
        check(False, "%s: missing %s" % (where, missing))
    for extra in sorted(found - wanted):
        check(False, "%s: not expected %s" % (where, extra))


def check_tree(build, prefix):
    if os.path.exists(prefix) and os.listdir(prefix):
        sys.exit("check_install.py: %s is not empty" % prefix)
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
    found = set()
    for root, _, names in os.walk(prefix):
        for name in names:
            found.add(os.path.relpath(os.path.join(root, name), prefix))
    compare(found, expected_files(build), "install tree")

    for size in ICON_SIZES:
        icon = os.path.join(prefix, "share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID))
        if os.path.exists(icon):
            check(png_size(icon) == (size, size), "icon %s is not %dx%d pixels" % (icon, size, size))
    fonts = [n for n in os.listdir(os.path.join(prefix, "share/poppet/content/Fonts")) if n.endswith(".ttf")]
    check(fonts, "no fonts in share/poppet/content/Fonts")
    man = os.path.join(prefix, "share/man/man6/poppet.6.gz")
    if os.path.exists(man):
        text = gzip.open(man, "rt", encoding="utf-8").read()
        for needle in [".TH POPPET \"6\"", "\\-\\-headless", "XDG_STATE_HOME", "tap X Y", "tour.txt"]:
            check(needle in text, "the man page does not say %s" % needle)

    # The installed game, started from a folder that is not its own: it finds its content beside bin/.
    game = os.path.join(prefix, bin_dir(build), "poppet")
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    with tempfile.TemporaryDirectory() as elsewhere:
        version = subprocess.run([game, "--version"], cwd=elsewhere, capture_output=True, text=True, env=env)
        check(version.returncode == 0 and version.stdout == "Poppet %s\n" % project_version(build),
              "--version printed %r (status %d)" % (version.stdout, version.returncode))
        data = os.path.join(elsewhere, "data")
        run = subprocess.run([game, "--headless", "--frames", "120", "--data-dir", data], cwd=elsewhere,
                             capture_output=True, text=True, env=env)
        check(run.returncode == 0, "the installed game exited %d: %s" % (run.returncode, run.stderr[-2000:]))
        check(os.path.isfile(os.path.join(data, "private", "database.db")),
              "the installed game did not copy its catalogue from share/poppet/content")
        check(os.path.isfile(os.path.join(data, "private", "poppet.log")), "no log under --data-dir")


def check_deb(build, deb):
    listing = subprocess.run(["dpkg-deb", "--contents", deb], check=True, capture_output=True, text=True).stdout
    found = set()
    for line in listing.splitlines():
        path = line.split()[-1] if " -> " not in line else line.split(" -> ")[0].split()[-1]
        if path.endswith("/"):
            continue
        check(path.startswith("./usr/"), "the package puts %s outside /usr" % path)
        found.add(path[len("./usr/"):])
    compare(found, expected_files(build), "package")

    depends = subprocess.run(["dpkg-deb", "--field", deb, "Depends"], check=True, capture_output=True,
                             text=True).stdout
    for package in DEPENDENCIES:
        check(re.search(r"(^|[ ,])%s( |,|$)" % re.escape(package), depends),
              "the package does not depend on %s (Depends: %s)" % (package, depends.strip()))
    recommends = subprocess.run(["dpkg-deb", "--field", deb, "Recommends"], check=True, capture_output=True,
                                text=True).stdout
    for package in RECOMMENDATIONS:
        check(re.search(r"(^|[ ,])%s( |,|$)" % re.escape(package), recommends),
              "the package does not recommend %s (Recommends: %s)" % (package, recommends.strip()))
    version = subprocess.run(["dpkg-deb", "--field", deb, "Version"], check=True, capture_output=True,
                             text=True).stdout.strip()
    check(version == project_version(build), "the package's version is %s" % version)

    with tempfile.TemporaryDirectory() as unpacked:
        subprocess.run(["dpkg-deb", "--extract", deb, unpacked], check=True)
        binary = os.path.join(unpacked, "usr", bin_dir(build), "poppet")
        sections = subprocess.run(["readelf", "-S", binary], check=True, capture_output=True, text=True).stdout
        check(".debug_info" not in sections and ".symtab" not in sections, "%s is not stripped" % binary)

    dbgsym = [n for n in os.listdir(os.path.dirname(os.path.abspath(deb)))
              if n.startswith("poppet-dbgsym_") and n.endswith(".ddeb")]
    if check(dbgsym, "no poppet-dbgsym package beside %s" % deb):
        ddeb = os.path.join(os.path.dirname(os.path.abspath(deb)), dbgsym[0])
        listing = subprocess.run(["dpkg-deb", "--contents", ddeb], check=True, capture_output=True, text=True).stdout
        check(re.search(r"\./usr/lib/debug/\.build-id/../.*\.debug", listing),
              "the debug-symbols package holds no .build-id debug file")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["tree", "deb"])
    parser.add_argument("--build", required=True)
    parser.add_argument("--prefix")
    parser.add_argument("--deb")
    args = parser.parse_args()
    if args.mode == "tree":
        if not args.prefix:
            parser.error("tree needs --prefix")
        check_tree(args.build, args.prefix)
    else:
        if not args.deb:
            parser.error("deb needs --deb")
        check_deb(args.build, args.deb)
    for failure in failures:
        print("FAILED: " + failure)
    print("%s: %s" % (args.mode, "ok" if not failures else "%d checks failed" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
