// Drives the "Wetternetze" block of the station's page in Debian's headless
// Chromium (puppeteer-core), step by step with tests/core/
// web_browser_test.cpp: one line per step on standard output, the test's
// word awaited on standard input before each change it makes.
//   WOLKE_URL        the page, on loopback
//   WOLKE_CHROMIUM   the browser
import { base, launchBrowser, say, testWords, watchForeign } from "./browser_session.mjs";

const next = testWords();

const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  const foreign = [];
  watchForeign(page, foreign);
  // What the block shows, as a reader sees it: nothing when it is not
  // displayed, else its network names and lines.
  const block = (p) => p.evaluate(() => {
    const box = document.getElementById("p-networks");
    if (!box || box.getClientRects().length === 0) return null;
    return [...box.querySelectorAll("dt, dd")].map((e) => (e.id ? e.id + "=" : "") + e.textContent);
  });
  const reloaded = () => page.evaluate(() => window.wolkeSamePage !== true);

  await page.goto(base.href, { waitUntil: "load" });
  await page.waitForFunction(() => document.getElementById("live").textContent === "live", { timeout: 10000 });
  await page.evaluate(() => { window.wolkeSamePage = true; });
  const before = await page.$eval("[id$='-success']", (e) => e.textContent);
  say("loaded", JSON.stringify(await block(page)));

  // The test sends once: the last success and the answer change in place.
  await next();
  await page.waitForFunction((b) => document.querySelector("[id$='-success']").textContent !== b,
                             { timeout: 10000 }, before);
  say("sent", JSON.stringify(await block(page)), "reloaded", await reloaded());

  // The test switches the network off: the block goes with the next update.
  await next();
  await page.waitForFunction(() => document.getElementById("p-networks").getClientRects().length === 0,
                             { timeout: 10000 });
  say("off", JSON.stringify(await block(page)), "reloaded", await reloaded());

  // Loaded anew with no network on, with and without JavaScript: no block.
  await page.goto(base.href, { waitUntil: "load" });
  const still = await browser.newPage();
  await still.setJavaScriptEnabled(false);
  await still.goto(base.href, { waitUntil: "load" });
  say("fresh", JSON.stringify(await block(page)), JSON.stringify(await block(still)));
  await still.close();
  say("foreign", JSON.stringify(foreign));
} finally {
  await browser.close();
}
say("done");
process.exit(0);
