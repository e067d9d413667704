// library.js - the program's one asynchronous import: a sleep that lets the browser run.
// The program is suspended (ASYNCIFY) and resumed when the time is up or, for an input
// wait, as soon as the page queues an event (web/page.js calls Module.page.waker); an input
// wait of -1 ms has no timer at all, so that nothing wakes the page while it waits.
mergeInto(LibraryManager.library, {
  pallorin_web_sleep__deps: ['$Asyncify'],
  pallorin_web_sleep: function (ms, wakeOnEvent) {
    return Asyncify.handleSleep(function (wakeUp) {
      var page = Module.page;
      if (page) page.beforeSleep();
      var done = false;
      var timer = 0;
      function finish() {
        if (done) return;
        done = true;
        clearTimeout(timer);
        if (page && page.waker === finish) page.waker = null;
        wakeUp();
      }
      if (ms >= 0 || !wakeOnEvent) timer = setTimeout(finish, Math.max(0, ms));
      if (wakeOnEvent && page) page.waker = finish;
    });
  },
});
