// Tells the portal when this page's load event came, so that a benchmark
// can time any browser without instrumenting it. Every page names itself in
// its body's data-page; a page that greets a player names the player in
// data-player.
'use strict';
addEventListener('load', () => {
  const player = document.body.dataset.player;
  navigator.sendBeacon(
      '/beacon?page=' + encodeURIComponent(document.body.dataset.page) +
      '&event=load' +
      (player === undefined ? '' : '&player=' + encodeURIComponent(player)));
});
