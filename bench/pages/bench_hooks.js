// Added to every page the portal serves during a benchmark run. It reports
// the page's first contentful paint and its viewport, and on the log-in page
// waits for the runner to say where to go next (the runner answers once it
// has measured the page), then goes there the way a player's click would.
'use strict';
// The paint may come before this script runs, and its report after it: the
// report says how long ago it was painted, for the runner to count back
// from the report's arrival.
new PerformanceObserver(list => {
  for (const entry of list.getEntriesByName('first-contentful-paint')) {
    const ago = performance.now() - entry.startTime;
    navigator.sendBeacon(`/beacon?page=${document.body.dataset.page}` +
                         `&event=paint&ago=${ago}`);
  }
}).observe({type: 'paint', buffered: true});
addEventListener('load', () => {
  const page = document.body.dataset.page;
  navigator.sendBeacon(`/beacon?page=${page}&event=viewport` +
                       `&w=${innerWidth}&h=${innerHeight}`);
  if (page !== 'login') {
    return;
  }
  fetch('/bench/next', {cache: 'no-store'})
      .then(response => response.text())
      .then(target => {
        if (!target) {
          return;
        }
        navigator.sendBeacon('/beacon?page=login&event=leave');
        const link = document.createElement('a');
        link.href = target;
        document.body.append(link);
        link.click();
      });
});
