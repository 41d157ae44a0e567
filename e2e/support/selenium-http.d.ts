// The HTTP executor ships as plain JavaScript at this path; its types are
// published for the bare module name.
declare module 'selenium-webdriver/http/index.js' {
  export * from 'selenium-webdriver/http';
}
