// Drives the station's page in Debian's headless Chromium (puppeteer-core),
// step by step with the test that runs the station (tests/core/
// web_browser_test.cpp): it says what it saw on standard output, one line
// per step, and waits for the test's word on standard input.
//   WOLKE_URL        the page, on loopback
//   WOLKE_CHROMIUM   the browser
//   WOLKE_PICTURES   a folder for the pictures at phone and desktop width,
//                    light and dark (optional)
import { base, launchBrowser, say, testWords, watchForeign } from "./browser_session.mjs";

const next = testWords();

const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  const foreign = [];
  watchForeign(page, foreign);
  const started = Date.now();
  await page.goto(base.href, { waitUntil: "load" });
  await page.waitForFunction(() => document.getElementById("live").textContent === "live", { timeout: 10000 });
  const text = (id) => page.$eval("#" + id, (e) => e.textContent);
  // Read before "loaded" is said: the test sends the next group as soon as
  // it hears it, and the page may show it before this script looks again.
  const before = await text("wind");
  say("loaded", Date.now() - started, JSON.stringify({ outTemp: await text("out-temp"), wind: before }));

  // The next group: the value changes by itself.
  await next();
  await page.waitForFunction((b) => document.getElementById("wind").textContent !== b, { timeout: 5000 }, before);
  say("updated", JSON.stringify(await text("wind")));

  // The server goes away and comes back: the page says so, then is live again.
  say("wait-lost");
  await next();
  await page.waitForFunction(() => document.getElementById("live").className === "lost", { timeout: 10000 });
  say("lost", JSON.stringify(await text("live")));
  await next();
  await page.waitForFunction(() => document.getElementById("live").className === "", { timeout: 15000 });
  say("back", JSON.stringify(await text("live")));

  // A choice of units is kept in the browser and comes back with the page.
  await page.select("select[name=temp]", "F");
  await page.waitForNavigation({ waitUntil: "load" });
  await page.goto(base.origin + "/", { waitUntil: "load" });
  say("units", JSON.stringify(await text("out-temp")));
  await page.select("select[name=temp]", "C");
  await page.waitForNavigation({ waitUntil: "load" });

  // Without JavaScript the values of the loading are there.
  const still = await browser.newPage();
  await still.setJavaScriptEnabled(false);
  await still.goto(base.href, { waitUntil: "load" });
  say("nojs", JSON.stringify(await still.$eval("#out-temp", (e) => e.textContent)));
  await still.close();

  // One column on a phone, several on a desktop.
  const columns = async (width) => {
    await page.setViewport({ width, height: 900 });
    return page.$$eval("main > .panel", (panels) => new Set(panels.map((p) => p.getBoundingClientRect().left)).size);
  };
  say("columns", await columns(390), await columns(1280));

  if (process.env.WOLKE_PICTURES) {
    for (const scheme of ["light", "dark"]) {
      await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
      for (const [name, width, height] of [["phone", 390, 844], ["desktop", 1280, 900]]) {
        await page.setViewport({ width, height });
        await page.screenshot({ path: `${process.env.WOLKE_PICTURES}/web-page-${name}-${scheme}.png`, fullPage: name === "desktop" });
      }
    }
  }
  say("foreign", JSON.stringify(foreign));
} finally {
  await browser.close();
}
say("done");
process.exit(0);
