// peak_memory FILE COMMAND [WORD...]: runs the command as a child of this small process, writes the
// most resident memory the command held (kB) to FILE, and exits as the command did (128 and the
// signal where one ended it). A child counts as its own the memory of the process it was forked or
// spawned from, up to its exec: run from a large test process, a run's peak would be the test's.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: peak_memory FILE COMMAND [WORD...]\n", stderr);
    return 127;
  }
  const pid_t child = fork();
  if (child == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage = {};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return 127;
  if (FILE* f = std::fopen(argv[1], "w")) {
    std::fprintf(f, "%ld\n", usage.ru_maxrss);
    std::fclose(f);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
