#!/usr/bin/env python3
"""Tells which lines of src/ each end-to-end case reaches that the checked
suite's other cases do not, to decide which end-to-end cases the checked
suite runs (tests/e2e/CMakeLists.txt, checked_cases).

Builds the suite with clang's coverage of lines in build-coverage/ (each
case in a process of its own, which writes its counts as it ends), runs the
unit and GL cases of the checked suite, then each end-to-end case alone, and
prints:
  - for each end-to-end case, the lines it reaches beyond the unit and GL
    cases, and how many of those no case of the checked suite reaches;
  - the lines that end-to-end cases reach and the checked suite does not,
    file by file and case by case. None: the checked suite reaches all that
    the end-to-end cases reach.

    tools/end-to-end-coverage.py
"""
import collections
import glob
import os
import shutil
import subprocess
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.join(root, 'build-coverage')
counts = os.path.join(build, 'counts')
flags = '-fprofile-instr-generate -fcoverage-mapping'


def run(*command, **options):
    return subprocess.run(command, check=True, **options)


def prepare():
    packages = []
    for name in ('build', 'virtual-display', 'test', 'fuzz'):
        with open(os.path.join(root, 'tools', name + '-packages.txt')) as listing:
            packages += listing.read().split()
    run(os.path.join(root, 'tools', 'ensure-packages.sh'), *packages, 'llvm')
    run('cmake', '-S', root, '-B', build, '-DCMAKE_BUILD_TYPE=Release', '-DBUILD_TESTING=ON',
        '-DZIDEVEV_ONE_PROCESS=OFF', '-DCMAKE_C_FLAGS=' + flags, '-DCMAKE_CXX_FLAGS=' + flags,
        *('-DCMAKE_%s_LINKER_FLAGS=-fprofile-instr-generate' % kind for kind in ('EXE', 'SHARED', 'MODULE')),
        env=dict(os.environ, CC='clang', CXX='clang++'), stdout=subprocess.DEVNULL)
    run('cmake', '--build', build, '-j', str(len(os.sched_getaffinity(0))), stdout=subprocess.DEVNULL)


def ctest(*arguments, folder):
    """Runs ctest on a virtual display, each process's counts into `folder`."""
    os.makedirs(folder)
    os.chmod(folder, 0o777)  # a case runs the program as an unprivileged user
    environment = dict(os.environ, LLVM_PROFILE_FILE=os.path.join(folder, '%p.profraw'))
    return subprocess.run([os.path.join(root, 'tools', 'with-virtual-display.sh'), 'ctest', '--test-dir', build,
                           *arguments], env=environment, capture_output=True, text=True)


def cases(*labels):
    """The cases with these labels: their numbers and names."""
    listing = run('ctest', '--test-dir', build, '-N', *labels, capture_output=True, text=True).stdout
    found = {}
    for line in listing.splitlines():
        if line.strip().startswith('Test') and '#' in line:
            number, name = line.split('#', 1)[1].split(': ', 1)
            found[int(number)] = name
    return found


def lines_reached(folder):
    """The lines of src/ that the processes whose counts are in `folder` ran."""
    raw = glob.glob(os.path.join(folder, '*.profraw'))
    if not raw:
        return set()
    merged = folder + '.profdata'
    run('llvm-profdata', 'merge', '-sparse', '-o', merged, *raw)
    binaries = [path for path in glob.glob(os.path.join(build, '*'))
                if os.path.isfile(path) and os.access(path, os.X_OK) or path.endswith('.so')]
    command = ['llvm-cov', 'export', '-format=lcov', '-instr-profile', merged, binaries[0]]
    for binary in binaries[1:]:
        command += ['-object', binary]
    lcov = run(*command, capture_output=True, text=True).stdout
    source = os.path.join(root, 'src') + '/'
    reached = set()
    current = None
    for line in lcov.splitlines():
        if line.startswith('SF:'):
            current = line[3:][len(source):] if line[3:].startswith(source) else None
        elif line.startswith('DA:') and current is not None:
            number, count = line[3:].split(',')[:2]
            if int(count) > 0:
                reached.add((current, int(number)))
    return reached


def main():
    prepare()
    shutil.rmtree(counts, ignore_errors=True)
    ctest('-j', str(len(os.sched_getaffinity(0))), '-LE', 'bench|glslang|released|web|e2e', folder=os.path.join(counts, 'base'))
    base = lines_reached(os.path.join(counts, 'base'))
    checked = set(cases('-L', 'e2e', '-LE', 'released|debugger').values())
    beyond = {}
    for number, name in cases('-L', 'e2e', '-LE', 'debugger').items():
        folder = os.path.join(counts, 'e2e-%d' % number)
        result = ctest('-I', '%d,%d' % (number, number), folder=folder)
        if result.returncode != 0:
            sys.exit('%s failed:\n%s' % (name, result.stdout[-3000:]))
        beyond[name] = lines_reached(folder) - base
    reached_checked = set().union(*(beyond[name] for name in checked))
    for name in sorted(beyond):
        print('%5d %5d %s%s' % (len(beyond[name]), len(beyond[name] - reached_checked), name,
                                ' (checked)' if name in checked else ''))
    print('(lines beyond the unit and GL cases; of those, lines no case of the checked suite reaches)')
    missed = collections.defaultdict(list)
    for name, lines in beyond.items():
        for file, number in lines - reached_checked:
            missed[(file, name)].append(number)
    for (file, name), numbers in sorted(missed.items()):
        print('src/%s, lines %s: reached only by %s' % (file, ' '.join(map(str, sorted(numbers))), name))
    if not missed:
        print('The checked suite reaches every line that an end-to-end case reaches.')


main()
