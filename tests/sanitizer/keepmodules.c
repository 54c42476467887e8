/* Preloaded into every process of a sanitized test run that has a display (Xvfb, the shell of
 * xvfb-run and the program a test starts included). The OpenGL driver that the display plugin loads
 * keeps a few blocks for good and is unloaded before exit; LeakSanitizer then reports them under
 * "<unknown module>", which no suppression can name. With every library kept loaded until the
 * process ends, the report names the driver and tests/sanitizer/lsan.supp matches it.
 * Built without sanitizers: it also lands in processes that are not instrumented. */
int dlclose(void *handle)
{
    (void)handle;
    return 0;
}
