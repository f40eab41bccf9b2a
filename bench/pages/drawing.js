// What the bench's drawing pages share (canvas.html, webgl.html): the
// sprites' count and colours, a random sequence of a fixed seed, so that
// every client draws the same scene, the canvas's size and the frame count.
// Each report goes to the portal as "page=PAGE&event=EVENT&...", PAGE the
// body's data-page.
'use strict';
const kSprites = Number(new URLSearchParams(location.search).get('sprites')) || 2000;
const kColours = ['#f4a259', '#e76f51', '#8ab17d', '#2a9d8f', '#e9c46a',
                  '#b56576', '#6d98ba', '#f7ede2'];

let seed = 12345;
function random() {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}

function report(event, fields) {
  navigator.sendBeacon(
      `/beacon?page=${document.body.dataset.page}&event=${event}${fields}`);
}

// Gives `canvas` the size it shows at, once, at the start, as many games do,
// and reports it ("event=sized&w=W&h=H", then `fields`).
function sizeOnce(canvas, fields = '') {
  canvas.width = canvas.clientWidth;
  canvas.height = canvas.clientHeight;
  report('sized', `&w=${canvas.width}&h=${canvas.height}${fields}`);
}

// Calls `draw(step)` once an animation frame, `step` the seconds since the
// frame before (a tenth at most). After a warm-up it counts frames over a
// fixed interval and reports the rate ("event=fps&value=F&w=W&h=H", with the
// viewport's size then, and `fields`).
function countFrames(draw, fields = '') {
  const kWarmUpMs = 2000;
  const kMeasureMs = 5000;
  const startTime = performance.now();
  let last = startTime;
  let start = 0;
  let frames = 0;
  let reported = false;
  function frame(now) {
    draw(Math.min((now - last) / 1000, 0.1));
    last = now;
    if (now - startTime >= kWarmUpMs) {
      if (!start) {
        start = now;
      } else {
        ++frames;
      }
      if (!reported && now - start >= kMeasureMs) {
        reported = true;
        const fps = frames * 1000 / (now - start);
        report('fps', `&value=${fps}&w=${innerWidth}&h=${innerHeight}${fields}`);
        document.title = 'fps ' + fps.toFixed(1);
      }
    }
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
}
