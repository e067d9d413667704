/* empty_process.c - a process that does nothing: what this machine takes to start and end
 * any process at the moment of measuring, timed in the same rounds as the headless program
 * (bench/process.sh) so that its figure can be read against the machine's state. */
int main(void) { return 0; }
