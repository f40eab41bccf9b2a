// Ember Vale: carry your lantern with the arrow keys, gather embers, and
// push the shadows back with a flare (space) before they reach you.
'use strict';

const canvas = document.getElementById('field');
const context = canvas.getContext('2d');
const hud = {
  score: document.getElementById('score'),
  time: document.getElementById('time'),
  best: document.getElementById('best'),
  flare: document.getElementById('flare'),
};

const kPlayerSpeed = 260;
const kPlayerRadius = 12;
const kEmberCount = 5;
const kFlareRadius = 170;
const kFlareCooldown = 4;
const kWispEvery = 8;
const kStartKeys = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', ' '];

const held = new Set();
let best = Number(localStorage.getItem('zk_best')) || 0;
let game;

function random(min, max) {
  return min + Math.random() * (max - min);
}

function distance(a, b) {
  return Math.hypot(a.x - b.x, a.y - b.y);
}

// A point on the field at least `gap` away from the player.
// A canvas too small to have such a spot gets the last one tried, rather
// than a page that never finishes loading.
function spotAwayFromPlayer(gap) {
  let spot;
  for (let tries = 0; tries < 100; ++tries) {
    spot = {x: random(30, canvas.width - 30),
            y: random(30, canvas.height - 30)};
    if (!game || distance(spot, game.player) >= gap) {
      break;
    }
  }
  return spot;
}

function newGame(phase) {
  game = {
    phase,
    player: {x: canvas.width / 2, y: canvas.height / 2},
    embers: [],
    wisps: [],
    score: 0,
    time: 0,
    nextWisp: 0,
    cooldown: 0,
    flare: null,
  };
  for (let i = 0; i < kEmberCount; ++i) {
    game.embers.push(spotAwayFromPlayer(80));
  }
  document.body.dataset.phase = phase;
}

function start() {
  newGame('playing');
}

function end() {
  game.phase = 'over';
  document.body.dataset.phase = 'over';
  if (game.score > best) {
    best = game.score;
    localStorage.setItem('zk_best', String(best));
  }
}

function flare() {
  if (game.cooldown > 0) {
    return;
  }
  game.cooldown = kFlareCooldown;
  game.flare = {x: game.player.x, y: game.player.y, age: 0};
  for (const wisp of game.wisps) {
    const away = distance(wisp, game.player);
    if (away < kFlareRadius) {
      const push = (kFlareRadius + 60 - away) / Math.max(away, 1);
      wisp.x += (wisp.x - game.player.x) * push;
      wisp.y += (wisp.y - game.player.y) * push;
    }
  }
}

addEventListener('keydown', (event) => {
  if (!kStartKeys.includes(event.key)) {
    return;
  }
  event.preventDefault();
  if (game.phase !== 'playing') {
    // After a round only space starts the next one, so that keys still
    // held from the chase do not skip the score.
    if (event.repeat || (game.phase === 'over' && event.key !== ' ')) {
      return;
    }
    start();
    if (event.key === ' ') {
      return;
    }
  }
  if (event.key === ' ') {
    flare();
  } else {
    held.add(event.key);
  }
});
addEventListener('keyup', (event) => held.delete(event.key));
// Keys let go while the window was hidden never come up.
addEventListener('blur', () => held.clear());

function update(seconds) {
  if (game.phase !== 'playing') {
    return;
  }
  game.time += seconds;
  game.cooldown = Math.max(0, game.cooldown - seconds);
  const player = game.player;
  const dx = held.has('ArrowRight') - held.has('ArrowLeft');
  const dy = held.has('ArrowDown') - held.has('ArrowUp');
  const length = Math.hypot(dx, dy) || 1;
  player.x = Math.min(Math.max(player.x + dx / length * kPlayerSpeed * seconds,
                               kPlayerRadius), canvas.width - kPlayerRadius);
  player.y = Math.min(Math.max(player.y + dy / length * kPlayerSpeed * seconds,
                               kPlayerRadius), canvas.height - kPlayerRadius);

  game.embers = game.embers.filter((ember) => {
    if (distance(ember, player) > kPlayerRadius + 8) {
      return true;
    }
    game.score += 1;
    return false;
  });
  while (game.embers.length < kEmberCount) {
    game.embers.push(spotAwayFromPlayer(80));
  }

  game.nextWisp -= seconds;
  if (game.nextWisp <= 0) {
    game.wisps.push({...spotAwayFromPlayer(260), phase: random(0, 6)});
    game.nextWisp = kWispEvery;
  }
  const speed = 55 + game.time * 1.5;
  for (const wisp of game.wisps) {
    const away = Math.max(distance(wisp, player), 1);
    wisp.phase += seconds * 3;
    wisp.x += ((player.x - wisp.x) / away + Math.cos(wisp.phase) * 0.6) *
              speed * seconds;
    wisp.y += ((player.y - wisp.y) / away + Math.sin(wisp.phase) * 0.6) *
              speed * seconds;
    if (away < kPlayerRadius + 14) {
      end();
    }
  }
  if (game.flare) {
    game.flare.age += seconds;
    if (game.flare.age > 0.5) {
      game.flare = null;
    }
  }
}

function glow(x, y, radius, inner, outer) {
  const light = context.createRadialGradient(x, y, 0, x, y, radius);
  light.addColorStop(0, inner);
  light.addColorStop(1, outer);
  context.fillStyle = light;
  context.beginPath();
  context.arc(x, y, radius, 0, Math.PI * 2);
  context.fill();
}

function disc(x, y, radius, colour) {
  context.fillStyle = colour;
  context.beginPath();
  context.arc(x, y, radius, 0, Math.PI * 2);
  context.fill();
}

function centredText(lines) {
  context.textAlign = 'center';
  let y = canvas.height / 2 - (lines.length - 1) * 17;
  for (const [size, colour, text] of lines) {
    context.font = `600 ${size}px "Noto Sans", "DejaVu Sans", sans-serif`;
    context.fillStyle = colour;
    context.fillText(text, canvas.width / 2, y);
    y += 34;
  }
}

function draw() {
  context.fillStyle = '#120b06';
  context.fillRect(0, 0, canvas.width, canvas.height);
  const player = game.player;
  glow(player.x, player.y, 150, 'rgba(242, 165, 65, 0.22)',
       'rgba(242, 165, 65, 0)');

  for (const ember of game.embers) {
    glow(ember.x, ember.y, 14, 'rgba(255, 170, 70, 0.9)',
         'rgba(208, 96, 42, 0)');
    disc(ember.x, ember.y, 4, '#ffb347');
  }
  for (const wisp of game.wisps) {
    glow(wisp.x, wisp.y, 30, 'rgba(160, 110, 220, 0.55)',
         'rgba(108, 74, 143, 0)');
    disc(wisp.x, wisp.y, 11, '#1a0d26');
    context.fillStyle = '#d9c2ff';
    for (const side of [-4, 4]) {
      context.fillRect(wisp.x + side - 1.5, wisp.y - 3, 3, 3);
    }
  }
  if (game.flare) {
    context.strokeStyle = `rgba(255, 224, 160, ${1 - game.flare.age * 2})`;
    context.lineWidth = 3;
    context.beginPath();
    context.arc(game.flare.x, game.flare.y,
                kFlareRadius * Math.min(1, game.flare.age * 3), 0, Math.PI * 2);
    context.stroke();
  }
  disc(player.x, player.y, kPlayerRadius, '#ffd27a');

  if (game.phase === 'ready') {
    centredText([[26, '#f0e2cc', 'Keep your lantern lit'],
                 [15, '#a8927a', 'Arrow keys move · space sends a flare'],
                 [15, '#f2a541', 'Press space or an arrow key to start']]);
  } else if (game.phase === 'over') {
    centredText([[26, '#f0e2cc', 'The shadows caught you'],
                 [15, '#a8927a', `${game.score} embers in ${clock(game.time)}`],
                 [15, '#f2a541', 'Press space to play again']]);
  }
}

function clock(seconds) {
  const minutes = Math.floor(seconds / 60);
  const rest = (seconds - minutes * 60).toFixed(1).padStart(4, '0');
  return `${minutes}:${rest}`;
}

function showHud() {
  hud.score.textContent = game.score;
  hud.time.textContent = clock(game.time);
  hud.best.textContent = Math.max(best, game.score);
  hud.flare.style.width = `${(1 - game.cooldown / kFlareCooldown) * 100}%`;
}

function fitCanvas() {
  const width = canvas.clientWidth;
  const height = canvas.clientHeight;
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
    game.player.x = Math.min(game.player.x, width - kPlayerRadius);
    game.player.y = Math.min(game.player.y, height - kPlayerRadius);
  }
}

// Time only runs while frames are drawn: a hidden window pauses the round.
let last = null;
function frame(now) {
  const seconds = last === null ? 0 : Math.min((now - last) / 1000, 0.05);
  last = now;
  fitCanvas();
  update(seconds);
  draw();
  showHud();
  requestAnimationFrame(frame);
}

canvas.width = canvas.clientWidth;
canvas.height = canvas.clientHeight;
newGame('ready');
requestAnimationFrame(frame);
