#!/usr/bin/env python3
"""Turns a qemu-arm instruction trace into ARM920T cycles.

Reads, on standard input, the log of `qemu-arm -singlestep -d exec,nochain PROGRAM`: one
"Trace" line per instruction executed, its address in the second field in brackets. Counts the
instructions from the first entry into gw_mark_start to the first entry into gw_mark_stop and
prices each with a simple model of the ARM9TDMI pipeline of the GP32's ARM920T:

- every instruction 1 cycle; one not executed for its condition code costs the same;
- a taken branch, or any other write of the PC (the next instruction executed is not the one
  after it), +2 for the refill; a load into the PC +2 more (LDR pc is 5 cycles);
- load-use interlock: a word load (LDR, and the last register of LDM/POP) whose register the
  next instruction reads, +1; a byte or halfword load (LDRB, LDRH, LDRSB, LDRSH), +2 when the
  next instruction reads it, +1 when only the one after does;
- MUL and MLA +2 (the middle of the 1 to 3 extra cycles of early termination: the model does
  not see the multiplier's value), the long multiplies +3;
- LDM, STM, PUSH and POP a cycle a register;
- a shift by a register +1.

Not modelled: the caches (every access hits), the write buffer and the memory's wait states,
the interlock of an instruction skipped for its condition (it is counted as if it ran), and
coprocessor or mode changes. The figure is a lower bound of a cached run, good for comparing
code, not a measurement of a console.

Usage: arm920t_cycles.py PROGRAM [MHZ] < trace
Prints: instructions cycles milliseconds
"""
import re
import subprocess
import sys

CONDITIONS = {"eq", "ne", "cs", "cc", "hs", "lo", "mi", "pl", "vs", "vc", "hi", "ls", "ge",
              "lt", "gt", "le", "al"}
ALIASES = {"sb": "r9", "sl": "r10", "fp": "r11", "ip": "r12", "sp": "r13", "lr": "r14",
           "pc": "r15"}
REGISTER = re.compile(r"\b(r1[0-5]|r[0-9]|sb|sl|fp|ip|sp|lr|pc)\b")
REGISTER_SHIFT = re.compile(r"\b(lsl|lsr|asr|ror)\s+(r1[0-5]|r[0-9]|sb|sl|fp|ip|lr)\b")
INSTRUCTION = re.compile(r"^\s*([0-9a-f]+):\s+([0-9a-f]{4,8})(?: ([0-9a-f]{4}))?\s+(\S+)\s*(.*)$")
SYMBOL = re.compile(r"^([0-9a-f]+) <([^>]+)>:$")


def registers(text):
    return [ALIASES.get(r, r) for r in REGISTER.findall(text)]


def register_list(text):
    """The registers of a {...} list, ranges expanded."""
    inside = text[text.find("{") + 1:text.find("}")]
    out = []
    for part in inside.split(","):
        part = part.strip()
        if "-" in part:
            a, b = (int(ALIASES.get(p, p)[1:]) for p in part.split("-"))
            out += ["r%d" % i for i in range(a, b + 1)]
        elif part:
            out += registers(part)
    return out


def base(mnemonic, names):
    """The mnemonic without condition code and flag suffix, as one of the names."""
    for name in names:
        if mnemonic.startswith(name):
            rest = mnemonic[len(name):]
            if rest in ("", "s") or rest in CONDITIONS or (
                    rest.startswith("s") and rest[1:] in CONDITIONS) or (
                    rest[:2] in CONDITIONS and rest[2:] in ("", "s")):
                return name
    return None


class Instruction:
    __slots__ = ("size", "cycles", "reads", "loads", "load_delay", "to_pc")

    def __init__(self, size, mnemonic, operands):
        operands = operands.split(";")[0].split("@")[0].strip()
        self.size = size
        self.cycles = 1
        self.loads = []
        self.load_delay = 0
        self.to_pc = False
        regs = registers(operands)
        self.reads = set(regs)
        if base(mnemonic, ["push", "stm"]) or (mnemonic.startswith("stm")):
            self.cycles = max(1, len(register_list(operands)))
            return
        if base(mnemonic, ["pop"]) or mnemonic.startswith("ldm"):
            listed = register_list(operands)
            self.cycles = max(1, len(listed))
            self.reads = set(registers(operands.split("{")[0]))
            if "r15" in listed:
                self.to_pc = True
            else:
                self.loads = listed[-1:]
                self.load_delay = 1
            return
        if mnemonic.startswith("ldr"):
            rest = mnemonic[3:]
            narrow = rest not in CONDITIONS and rest != "" and rest[:1] in ("b", "h", "s")
            destination = regs[:1]
            self.reads = set(registers(operands[operands.find(",") + 1:]))
            if destination == ["r15"]:
                self.to_pc = True
            else:
                self.loads = destination
                self.load_delay = 2 if narrow else 1
            return
        if mnemonic.startswith("str"):
            return
        if base(mnemonic, ["umull", "smull", "umlal", "smlal"]):
            self.cycles = 4
            if mnemonic.startswith(("umull", "smull")):
                self.reads = set(regs[2:])
            return
        if base(mnemonic, ["mul", "mla"]):
            self.cycles = 3
            self.reads = set(regs[1:])
            return
        if base(mnemonic, ["lsl", "lsr", "asr", "ror"]) and "#" not in operands:
            self.cycles = 2
        elif REGISTER_SHIFT.search(operands):
            self.cycles = 2
        if base(mnemonic, ["cmp", "cmn", "tst", "teq", "b", "bl", "bx"]) is None:
            self.reads = set(regs[1:]) if len(regs) > 1 else set()
            # Two-operand Thumb forms (adds r0, r1 / ands r0, r1) read their destination too.
            if len(regs) == 2 and "#" not in operands and not base(mnemonic, ["mov", "mvn",
                                                                              "neg"]):
                self.reads.add(regs[0])


def disassemble(program):
    table = {}
    symbols = {}
    out = subprocess.run(["arm-linux-gnueabi-objdump", "-d", program], check=True,
                         capture_output=True, text=True).stdout
    for line in out.splitlines():
        m = SYMBOL.match(line)
        if m:
            symbols[m.group(2)] = int(m.group(1), 16)
            continue
        m = INSTRUCTION.match(line)
        if not m:
            continue
        raw = m.group(2) + (m.group(3) or "")
        size = len(raw) // 2
        table[int(m.group(1), 16)] = Instruction(size, m.group(4), m.group(5))
    return table, symbols


def main():
    program = sys.argv[1]
    mhz = float(sys.argv[2]) if len(sys.argv) > 2 else 133.0
    table, symbols = disassemble(program)
    start, stop = symbols["gw_mark_start"], symbols["gw_mark_stop"]
    counting = False
    previous = None  # (instruction, pc)
    before = None  # the instruction before previous
    count = 0
    cycles = 0
    for line in sys.stdin:
        if not line.startswith("Trace"):
            continue
        pc = int(line[line.index("[") + 1:].split("/")[1], 16)
        if not counting:
            if pc == start:
                counting = True
            else:
                continue
        insn = table.get(pc)
        if insn is None:
            sys.exit("arm920t_cycles: no instruction at %x" % pc)
        if previous is not None:
            p, ppc = previous
            cycles += p.cycles
            if pc != ppc + p.size:
                cycles += 2 + (2 if p.to_pc else 0)
            if p.loads and any(r in insn.reads for r in p.loads):
                cycles += p.load_delay
            elif before is not None and before.load_delay == 2 and not any(
                    r in p.reads for r in before.loads) and any(
                    r in insn.reads for r in before.loads):
                cycles += 1
            before = p
        if pc == stop:
            break
        previous = (insn, pc)
        count += 1
    if not counting:
        sys.exit("arm920t_cycles: the trace never reached gw_mark_start")
    print("%d %d %.3f" % (count, cycles, cycles / (mhz * 1000.0)))


if __name__ == "__main__":
    main()
