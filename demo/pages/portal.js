// Tells the portal when this page's load event came, so that a benchmark
// can time any browser without instrumenting it. Every page names itself in
// its body's data-page.
'use strict';
addEventListener('load', () => {
  navigator.sendBeacon(
      '/beacon?page=' + encodeURIComponent(document.body.dataset.page) +
      '&event=load');
});
