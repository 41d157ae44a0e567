// The bundle "/bundle.js" of index.html. It loads the shell's first chunks (the rendering library
// and the shell's start-up code) and evaluates the shell's module; a failure there is shown in the
// window title and on the page, since nothing else of the shell runs.
import { showEntryError } from './bootstrap/entryError';

// The federation runtime starts here, before the shell's module loads.
import(/* webpackChunkName: "boot" */ './index').catch(showEntryError);
