"""Builds the documentation site with Sphinx, every warning an error, and
nitpicky: the pages of docs/, staged in OUTPUT/source with what the build
makes for them, the site in OUTPUT/html.

Staged beside the pages:
- reference/report_columns_table.md, printed by the program that loops over
  the report columns (report/report_columns.cpp);
- reference/man/*.rst, the man pages of docs/man/ converted by pandoc;
- tutorials/notebooks/*.ipynb, the notebooks as CTest executed them;
- map/*.png, the pictures of zelk-map's examples, drawn now by the built
  zelk-map from the commands the pages show (a shell block holding
  "--output map/NAME.png" is run, as written, from a scratch folder that
  sees the repository's notebooks/ and map/examples/); where the repository
  keeps the same picture in map/ (the README shows one), it must be what
  the command draws now; validation/*.png; web/screenshot.png;
- _static/mathjax/, the parts of Debian's MathJax 2 that typeset the pages'
  mathematics (TeX in, CommonHTML out, its own fonts), so that the site
  needs no other site.

Usage: build_site.py REPOSITORY EXECUTED_NOTEBOOKS_DIR OUTPUT_DIR COLUMNS_PROGRAM BIN_DIR...
(BIN_DIR: where zelk-map and zelk-table are; the module zelk importable.)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from sphinx.cmd.build import main as sphinx_build

PAGE_SUFFIXES = {".md", ".rst"}
MATHJAX = Path("/usr/share/javascript/mathjax")
# MathJax 2's files for the configuration TeX-AMS_CHTML with local fonts.
MATHJAX_PARTS = ["MathJax.js", "config/TeX-AMS_CHTML.js", "extensions", "jax/input/TeX",
                 "jax/output/CommonHTML", "jax/output/PreviewHTML", "jax/element",
                 "fonts/HTML-CSS/TeX/woff", "localization/en"]
PICTURE_BLOCK = re.compile(r"^```(?:sh|console)\n(.*?)^```", re.S | re.M)


def fail(message):
    sys.exit(f"build_site.py: {message}")


def stage_pages(docs, source):
    for page in docs.rglob("*"):
        relative = page.relative_to(docs)
        if relative.parts[0] in ("man", "__pycache__") or not page.is_file():
            continue
        if page.suffix in PAGE_SUFFIXES or page.name == "conf.py":
            (source / relative).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(page, source / relative)


def joined_terms(lines):
    """Definition lists of the converted man pages with one term of several
    lines (an option and its twin, .TP with .TQ), which reStructuredText
    cannot hold, made one term: the lines joined with a comma. A term is a
    line pandoc writes in bold after a blank line, ended by its indented
    definition."""
    result = list(lines)
    k = 0
    while k + 2 < len(result):
        starts_term = result[k].startswith("**") and (k == 0 or result[k - 1] == "")
        if starts_term and result[k + 1].startswith("**"):
            end = k + 1
            while end < len(result) and result[end].startswith("**"):
                end += 1
            if end < len(result) and result[end][:1].isspace():
                result[k:end] = [", ".join(result[k:end])]
        k += 1
    return result


def stage_man_pages(docs, source):
    target = source / "reference" / "man"
    target.mkdir(parents=True)
    for page in sorted((docs / "man").glob("*.1")):
        text = subprocess.run(["pandoc", "-f", "man", "-t", "rst", "--shift-heading-level-by=1", str(page)],
                              check=True, capture_output=True, text=True).stdout
        text = "\n".join(joined_terms(text.split("\n")))
        title = f"{page.stem}({page.suffix[1:]})"
        (target / f"{page.stem}.rst").write_text(f"{title}\n{'=' * len(title)}\n\n{text}")


def stage_columns(program, source):
    table = subprocess.run([program], check=True, capture_output=True, text=True).stdout
    (source / "reference" / "report_columns_table.md").write_text(table)


def stage_notebooks(notebooks, source):
    executed = sorted(notebooks.glob("*.ipynb"))
    if not executed:
        fail(f"{notebooks}: no executed notebooks; run them first (ctest -R '^notebooks')")
    target = source / "tutorials" / "notebooks"
    target.mkdir(parents=True)
    for notebook in executed:
        shutil.copy(notebook, target / notebook.name)


def stage_pictures(repository, docs, source, bin_dirs):
    """Draws every picture a page shows a zelk-map command for."""
    (source / "map").mkdir()
    environment = dict(os.environ, PATH=os.pathsep.join([*bin_dirs, os.environ["PATH"]]))
    drawn, stale = [], []
    for page in sorted(docs.rglob("*.md")):
        for block in PICTURE_BLOCK.findall(page.read_text()):
            if "--output map/" not in block:
                continue
            with tempfile.TemporaryDirectory() as scratch:
                scratch = Path(scratch)
                (scratch / "map").mkdir()
                (scratch / "notebooks").symlink_to(repository / "notebooks")
                (scratch / "map" / "examples").symlink_to(repository / "map" / "examples")
                run = subprocess.run(["bash", "-euo", "pipefail", "-c", block], cwd=scratch, env=environment,
                                     capture_output=True, text=True)
                if run.returncode != 0:
                    fail(f"{page.relative_to(repository)}: the example failed:\n{block}{run.stderr}")
                for picture in (scratch / "map").glob("*.png"):
                    shutil.copy(picture, source / "map" / picture.name)
                    drawn.append(picture.name)
                    committed = repository / "map" / picture.name
                    if committed.exists() and committed.read_bytes() != picture.read_bytes():
                        stale.append(f"map/{picture.name} is not what its command in "
                                     f"{page.relative_to(repository)} draws now; replace it with "
                                     f"{source / 'map' / picture.name}")
    if not drawn:
        fail("no zelk-map example with --output map/NAME.png in the pages")
    if stale:
        fail("\n".join(stale))
    (source / "validation").mkdir()
    for picture in (repository / "validation").glob("*.png"):
        shutil.copy(picture, source / "validation" / picture.name)
    # The web page's picture, taken by its browser test (--screenshot).
    (source / "web").mkdir()
    shutil.copy(repository / "web" / "screenshot.png", source / "web" / "screenshot.png")


def stage_mathjax(source):
    target = source / "_static" / "mathjax"
    for part in MATHJAX_PARTS:
        origin = MATHJAX / part
        if not origin.exists():
            fail(f"{origin}: missing; install Debian's libjs-mathjax")
        if origin.is_dir():
            shutil.copytree(origin, target / part)
        else:
            (target / part).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(origin, target / part)


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    repository, notebooks, output = (Path(argument).resolve() for argument in sys.argv[1:4])
    columns_program = str(Path(sys.argv[4]).resolve())
    bin_dirs = [str(Path(directory).resolve()) for directory in sys.argv[5:]]
    docs = repository / "docs"
    source = output / "source"
    if source.exists():
        shutil.rmtree(source)
    source.mkdir(parents=True)
    stage_pages(docs, source)
    stage_man_pages(docs, source)
    stage_columns(columns_program, source)
    stage_notebooks(notebooks, source)
    stage_pictures(repository, docs, source, bin_dirs)
    stage_mathjax(source)
    os.environ["ZELK_VERSION"] = (repository / "VERSION").read_text().strip()
    return sphinx_build(["-W", "--keep-going", "-n", "-E", "-q", "-b", "html", "-d", str(output / "doctrees"),
                         str(source), str(output / "html")])


if __name__ == "__main__":
    sys.exit(main())
