// What the browser scripts of tests/core/web_browser_test.cpp share: Debian's
// headless Chromium started the same way, a watch on every request that
// leaves the station's server, the lines they say on standard output and
// the test's words they wait for on standard input.
//   WOLKE_URL        the station's server, on loopback
//   WOLKE_CHROMIUM   the browser
import puppeteer from "puppeteer-core";
import readline from "node:readline";

export const base = new URL(process.env.WOLKE_URL);

export const say = (...parts) => console.log(parts.join(" "));

// The test's next word, one line of standard input each, in order.
export function testWords() {
  const lines = readline.createInterface({ input: process.stdin });
  const words = [];
  let waiting = null;
  lines.on("line", (line) => { if (waiting) { const w = waiting; waiting = null; w(line); } else words.push(line); });
  return () => words.length ? Promise.resolve(words.shift()) : new Promise((r) => { waiting = r; });
}

export function launchBrowser() {
  const flags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage"];
  // Chromium will not start as root with its sandbox; users' browsers keep it.
  if (process.getuid?.() === 0) flags.push("--no-sandbox");
  return puppeteer.launch({ executablePath: process.env.WOLKE_CHROMIUM, headless: true, args: flags });
}

// Adds to `foreign` every request of `page` that goes anywhere but the
// station's server: the page must need nothing from outside.
export function watchForeign(page, foreign) {
  page.on("request", (request) => {
    const url = new URL(request.url());
    if (url.origin !== base.origin && url.protocol !== "data:") foreign.push(request.url());
  });
}
