/* An empty Windows program linked with measure.rc, so the Linux build reads the declarations
   from a real PE file, the way Windows does. */
int main(void) { return 0; }
