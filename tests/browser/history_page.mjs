// Drives the station's history pages (/verlauf) in Debian's headless
// Chromium (puppeteer-core) for tests/core/web_browser_test.cpp: it says
// what it saw on standard output, one line per step.
//   WOLKE_URL        the station's server, on loopback
//   WOLKE_CHROMIUM   the browser
//   WOLKE_WEEK       the query of a week the log holds
//   WOLKE_PICTURES   a folder for the pictures at phone and desktop width,
//                    light and dark (optional)
import { base, launchBrowser, say, watchForeign } from "./browser_session.mjs";

const week = process.env.WOLKE_WEEK;

const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  const foreign = [];
  const watch = (p) => watchForeign(p, foreign);
  watch(page);
  await page.setViewport({ width: 1280, height: 900 });

  // While the log is read the page says so and comes back by itself.
  const started = Date.now();
  let answer = await page.goto(`${base.origin}/verlauf?${week}`, { waitUntil: "load" });
  while (answer.status() === 503 && Date.now() - started < 30000) {
    answer = await page.waitForNavigation({ waitUntil: "load", timeout: 10000 });
  }
  say("loaded", answer.status(), JSON.stringify(await page.title()));

  // Five charts shown, each drawn: paths with something in them, and a size
  // (the page holds a narrow drawing of each too, shown on a phone only).
  const charts = await page.$$eval("svg.wb-chart", (svgs) => svgs.filter((svg) => svg.getClientRects().length > 0).map((svg) => {
    const drawn = [...svg.querySelectorAll("path")].filter((p) => (p.getAttribute("d") || "").length > 20);
    const box = svg.getBoundingClientRect();
    return `${drawn.length}:${Math.round(box.width)}x${Math.round(box.height)}`;
  }));
  say("charts", charts.length, JSON.stringify(charts));

  // A range link: the week before, then the day.
  const range = () => page.$eval("header .info strong", (e) => e.textContent);
  await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.click("nav a[rel=prev]")]);
  say("prev", JSON.stringify(await range()));
  await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.click("nav a[href*='zeitraum=tag']")]);
  say("day", JSON.stringify(await range()));

  // Language and units chosen on the page (its script sends the form), kept
  // in the browser: /verlauf alone comes back in them, and the live page too.
  await page.goto(`${base.origin}/verlauf?${week}`, { waitUntil: "load" });
  await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.select("select[name=lang]", "en")]);
  await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.select("select[name=temp]", "F")]);
  const firstRow = () => page.$eval("#statistik tbody tr td:nth-child(2)", (e) => e.textContent);
  say("english", JSON.stringify(await page.title()), await page.$eval("html", (e) => e.lang),
      JSON.stringify(await page.$eval("#diagramme figcaption", (e) => e.textContent)));
  say("fahrenheit", JSON.stringify(await firstRow()),
      JSON.stringify(await page.$eval("svg.wb-chart", (e) => e.textContent.includes("°F"))));
  // (Their scripts go on to the stored choice: wait for it, or say what is there.)
  const settled = async (url) => {
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => document.documentElement.lang === "en", { timeout: 5000 }).catch(() => {});
    await page.waitForSelector("body");
  };
  await settled(`${base.origin}/verlauf`);
  say("kept", JSON.stringify(await page.title()), JSON.stringify(new URL(page.url()).searchParams.get("temp")));
  await settled(`${base.origin}/`);
  say("live", await page.$eval("html", (e) => e.lang));
  // Back to German and °C, for the pictures.
  await page.goto(`${base.origin}/verlauf?${week}&lang=de&temp=C`, { waitUntil: "load" });

  // Without JavaScript the charts are there all the same.
  const still = await browser.newPage();
  watch(still);
  await still.setJavaScriptEnabled(false);
  await still.goto(`${base.origin}/verlauf?${week}`, { waitUntil: "load" });
  const drawn = await still.$$eval("svg.wb-chart path", (paths) => paths.length > 5);
  // A phone without JavaScript gets the phone's drawings all the same.
  await still.setViewport({ width: 390, height: 844 });
  const phoneCharts = await still.$$eval("svg.wb-chart.phone", (svgs) => svgs.filter((s) => s.getClientRects().length > 0).length);
  say("nojs", drawn, phoneCharts);
  await still.close();

  // The charts' text on a phone and on a desktop: the smallest of the five
  // shown, their font size as drawn at the width the browser gives them;
  // and whether the page still needs sideways scrolling there.
  const textSize = async (width) => {
    await page.setViewport({ width, height: 900 });
    return page.evaluate(() => {
      const shown = [...document.querySelectorAll("svg.wb-chart")].filter((svg) => svg.getClientRects().length > 0);
      const sizes = shown.map((svg) => Number(svg.getAttribute("font-size")) * svg.getBoundingClientRect().width /
                                       svg.viewBox.baseVal.width);
      const wide = shown.some((svg) => svg.getBoundingClientRect().right > document.documentElement.clientWidth);
      return `${shown.length}:${Math.min(...sizes).toFixed(1)}:${wide ? "scrolls" : "fits"}`;
    });
  };
  say("text", await textSize(390), await textSize(1280));

  // Light and dark: the page and the charts' plot follow the browser.
  const colours = async (scheme) => {
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
    return page.evaluate(() => (getComputedStyle(document.body).backgroundColor + "/" +
                                getComputedStyle(document.querySelector("svg.wb-chart .plot")).fill).replace(/ /g, ""));
  };
  say("schemes", await colours("light"), await colours("dark"));

  if (process.env.WOLKE_PICTURES) {
    for (const scheme of ["light", "dark"]) {
      await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
      for (const [name, width, height] of [["phone", 390, 844], ["desktop", 1280, 900]]) {
        await page.setViewport({ width, height });
        await page.evaluate(() => window.scrollTo(0, 0));
        await page.screenshot({ path: `${process.env.WOLKE_PICTURES}/web-verlauf-${name}-${scheme}.png`,
                                fullPage: name === "desktop" });
        if (name === "phone") {
          // The charts as a phone shows them, below the range choice.
          await page.evaluate(() => document.getElementById("diagramme").scrollIntoView());
          await page.screenshot({ path: `${process.env.WOLKE_PICTURES}/web-verlauf-phone-charts-${scheme}.png` });
        }
      }
    }
  }
  say("foreign", JSON.stringify(foreign));
} finally {
  await browser.close();
}
say("done");
process.exit(0);
