# tz_bench(<file name without .cpp> DEPS <libraries>)
tz_bench(bench_model DEPS tz_model)
tz_bench(bench_lookups DEPS tz_model)
tz_bench(bench_list_ops DEPS tz_model)
