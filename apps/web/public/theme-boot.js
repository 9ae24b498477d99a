// Applies the stored light/dark choice before first paint. A file of its own
// because the host's content policy runs no inline script.
(function () {
  try {
    var choice = window.localStorage.getItem('qalamor.theme');
    if (choice === null) choice = 'system';
    var dark = choice === 'dark' || (choice === 'system' && window.matchMedia('(prefers-color-scheme: dark)').matches);
    if (dark) document.documentElement.classList.add('dark');
  } catch (e) {
    // Storage unavailable: the page stays light.
  }
})();
