// Added to every page the portal serves during a benchmark run. It reports
// the page's first contentful paint and its viewport, on the pages after the
// log-in page their own timeline, and on the log-in page waits for the runner
// to say where to go next (the runner answers once it has measured the
// page), then goes there the way a player's click would.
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
// The page's own timeline, in ms after its navigation started: where the
// time between a hand-off's commit and the load event goes, the same way in
// every browser.
function timeline() {
  const navigation = performance.getEntriesByType('navigation')[0];
  // Those the load event waited for, not the beacons sent from it.
  const resources = performance.getEntriesByType('resource').filter(
      entry => entry.responseEnd <= navigation.loadEventStart);
  const times = key => resources.map(entry => entry[key]);
  const none = resources.length === 0;
  return `&response=${navigation.responseStart}` +
         `&asked=${none ? '' : Math.min(...times('startTime'))}` +
         `&interactive=${navigation.domInteractive}` +
         `&fetched=${none ? '' : Math.max(...times('responseEnd'))}` +
         `&scripts=${navigation.domContentLoadedEventStart}` +
         `&load=${navigation.loadEventStart}`;
}
addEventListener('load', () => {
  const page = document.body.dataset.page;
  navigator.sendBeacon(`/beacon?page=${page}&event=viewport` +
                       `&w=${innerWidth}&h=${innerHeight}`);
  if (page !== 'login') {
    navigator.sendBeacon(`/beacon?page=${page}&event=timeline${timeline()}`);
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
