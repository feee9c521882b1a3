// Converts the us-atlas topology of the states (already projected to a
// 975 x 610 Albers map with Alaska and Hawaii as insets) into the SVG the
// Worked All States window shows.
//
//   node make-us-map.mjs <states-albers-10m.json> <us-states.svg>
//
// Output: one <path> per state with id = postal code (50 states and DC;
// anything else is dropped), grey fill, white borders, on white.  Beside the
// shapes, a hidden group holds one small anchor circle per state
// (id = code + "-label") at the point of the state farthest from its border,
// where the window puts the state's label.  Coordinates are kept in tenths
// of a pixel; paths use relative moves to keep the file small.
import { readFileSync, writeFileSync } from "node:fs";
import { feature } from "topojson-client";

const FIPS = {
  "01": "AL", "02": "AK", "04": "AZ", "05": "AR", "06": "CA", "08": "CO", "09": "CT",
  "10": "DE", "11": "DC", "12": "FL", "13": "GA", "15": "HI", "16": "ID", "17": "IL",
  "18": "IN", "19": "IA", "20": "KS", "21": "KY", "22": "LA", "23": "ME", "24": "MD",
  "25": "MA", "26": "MI", "27": "MN", "28": "MS", "29": "MO", "30": "MT", "31": "NE",
  "32": "NV", "33": "NH", "34": "NJ", "35": "NM", "36": "NY", "37": "NC", "38": "ND",
  "39": "OH", "40": "OK", "41": "OR", "42": "PA", "44": "RI", "45": "SC", "46": "SD",
  "47": "TN", "48": "TX", "49": "UT", "50": "VT", "51": "VA", "53": "WA", "54": "WV",
  "55": "WI", "56": "WY",
};

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error("usage: node make-us-map.mjs <states-albers-10m.json> <us-states.svg>");
  process.exit(2);
}
const topology = JSON.parse(readFileSync(input, "utf8"));
const states = feature(topology, topology.objects.states).features;

const tenth = (v) => Math.round(v * 10);
const fmt = (t) => (t / 10).toString();

// Rings of a feature as arrays of [x, y] in tenths, consecutive repeats removed.
function ringsOf(geometry) {
  const polys = geometry.type === "Polygon" ? [geometry.coordinates] : geometry.coordinates;
  return polys.map((poly) =>
    poly.map((ring) => {
      const out = [];
      for (const [x, y] of ring) {
        const p = [tenth(x), tenth(y)];
        const last = out[out.length - 1];
        if (!last || last[0] !== p[0] || last[1] !== p[1]) out.push(p);
      }
      if (out.length > 1) {
        const a = out[0], b = out[out.length - 1];
        if (a[0] === b[0] && a[1] === b[1]) out.pop(); // closed by "z"
      }
      return out;
    }).filter((r) => r.length >= 3)).filter((poly) => poly.length > 0);
}

// Relative path data: the first point of each ring is a move relative to the
// end of the previous ring (the start point after "z").
function pathData(polys) {
  let d = "";
  let cx = 0, cy = 0;
  for (const poly of polys) {
    for (const ring of poly) {
      const [x0, y0] = ring[0];
      d += `m${fmt(x0 - cx)} ${fmt(y0 - cy)}`;
      let px = x0, py = y0;
      const steps = [];
      for (let i = 1; i < ring.length; i++) {
        const [x, y] = ring[i];
        steps.push(`${fmt(x - px)} ${fmt(y - py)}`);
        px = x; py = y;
      }
      d += "l" + steps.join(" ").replace(/ -/g, "-") + "z";
      cx = x0; cy = y0;
    }
  }
  return d.replace(/ -/g, "-");
}

function ringArea(r) {
  let a = 0;
  for (let i = 0, j = r.length - 1; i < r.length; j = i++) a += (r[j][0] * r[i][1] - r[i][0] * r[j][1]);
  return a / 2;
}

function inside(poly, x, y) {
  let c = false;
  for (const r of poly)
    for (let i = 0, j = r.length - 1; i < r.length; j = i++) {
      const [xi, yi] = r[i], [xj, yj] = r[j];
      if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) c = !c;
    }
  return c;
}

function edgeDistance(poly, x, y) {
  let best = Infinity;
  for (const r of poly)
    for (let i = 0, j = r.length - 1; i < r.length; j = i++) {
      const [ax, ay] = r[j], [bx, by] = r[i];
      const dx = bx - ax, dy = by - ay;
      const len = dx * dx + dy * dy;
      let t = len ? ((x - ax) * dx + (y - ay) * dy) / len : 0;
      t = Math.max(0, Math.min(1, t));
      const ex = ax + t * dx - x, ey = ay + t * dy - y;
      best = Math.min(best, ex * ex + ey * ey);
    }
  return Math.sqrt(best);
}

// The interior point of the largest polygon farthest from its border: a grid
// search refined around the best cell a few times.
function labelPoint(polys) {
  let poly = polys[0];
  for (const p of polys) if (Math.abs(ringArea(p[0])) > Math.abs(ringArea(poly[0]))) poly = p;
  let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
  for (const [x, y] of poly[0]) {
    minX = Math.min(minX, x); maxX = Math.max(maxX, x);
    minY = Math.min(minY, y); maxY = Math.max(maxY, y);
  }
  let best = [(minX + maxX) / 2, (minY + maxY) / 2], bestD = -1;
  let w = maxX - minX, h = maxY - minY, cx = best[0], cy = best[1];
  for (let round = 0; round < 4; round++) {
    const n = 30;
    for (let i = 0; i <= n; i++)
      for (let j = 0; j <= n; j++) {
        const x = cx - w / 2 + (w * i) / n, y = cy - h / 2 + (h * j) / n;
        if (!inside(poly, x, y)) continue;
        const d = edgeDistance(poly, x, y);
        if (d > bestD) { bestD = d; best = [x, y]; }
      }
    cx = best[0]; cy = best[1]; w /= 4; h /= 4;
  }
  return best.map((v) => Math.round(v));
}

const [bx0, by0, bx1, by1] = [0, 0, 975, 610];
const shapes = [];
const anchors = [];
for (const f of states.sort((a, b) => (FIPS[a.id] || "").localeCompare(FIPS[b.id] || ""))) {
  const code = FIPS[f.id];
  if (!code) continue; // territories and anything unknown
  const polys = ringsOf(f.geometry);
  shapes.push(`<path id="${code}" d="${pathData(polys)}"/>`);
  const [lx, ly] = labelPoint(polys);
  anchors.push(`<circle id="${code}-label" cx="${fmt(lx)}" cy="${fmt(ly)}" r="0.5"/>`);
}

const svg = `<?xml version="1.0" encoding="UTF-8"?>
<!-- United States, states by postal code. Made by tools/map/make-us-map.mjs from us-atlas
     (US Census Bureau cartographic boundaries, 2017; public domain). -->
<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" viewBox="${bx0} ${by0} ${bx1} ${by1}" width="${bx1}" height="${by1}">
<rect id="background" x="0" y="0" width="${bx1}" height="${by1}" fill="#ffffff"/>
<g id="states" fill="#c8c8c8" stroke="#ffffff" stroke-width="1" stroke-linejoin="round">
${shapes.join("\n")}
</g>
<g id="anchors" fill="none" stroke="none">
${anchors.join("\n")}
</g>
</svg>
`;
writeFileSync(output, svg);
console.log(`${output}: ${shapes.length} states, ${svg.length} bytes`);
